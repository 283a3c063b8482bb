/*
 * Subscribes to the clock's ticks and half ticks and answers them with sound and vibration. The
 * game state is read as each tick arrives, so the cues start and stop with it without
 * resubscribing.
 */
#include "game/Game/Player/PlayerAudioPlayer.h"

#include "game/Common/Audio/AudioManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Timer/GameTimer.h"
#include "game/VibrationController.h"

namespace lockstep {

bool PlayerAudioPlayer::IsJumping() const {
    const GameState state = GameStateHandler::Current();
    return state == GameState::Waiting || state == GameState::Play;
}

void PlayerAudioPlayer::Awake() {
    GameTimer::Timing()
        .Where([this] { return IsJumping(); })
        .Subscribe([] {
            if (auto* audio = AudioManager::I()) audio->SEPlay("ground", 1.0f, 128);
            VibrationController::Vibrate(VibrationController::VibStrength::Weak);
        })
        .AddTo(*this);
    // Narrower than the landing cue: in Waiting the take-off stays silent here.
    GameTimer::HalfTiming()
        .Where([] { return GameStateHandler::Current() == GameState::Play; })
        .Subscribe([] {
            if (auto* audio = AudioManager::I()) audio->SEPlay("jump", 0.28f, 128);
        })
        .AddTo(*this);
}

}  // namespace lockstep
