/*
 * Poses one cube from the clock phase and plays cues for the player initialized as First.
 * Initialize stores the resting height and subscribes; each phase then passes through OnPhase to
 * CalcPosY and SetScale. Since the pose depends on the phase alone, skipped frames leave no drift.
 * The tick and OnPhase share isVibrated, which limits the vibration to one per tick.
 */
#include "game/Game/Player/PlayerJumper.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>

#include "engine/core/Transform.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Game/Common/Parameter.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Timer/GameTimer.h"
#include "game/Utilities/TransformExtensions.h"
#include "game/VibrationController.h"

namespace lockstep {

void PlayerJumper::Initialize(PlayerType type) {
    playerType = type;
    // Must be read before the next line lifts the cube, or the raised height would become the
    // resting one.
    defaultPosY = transform().position().y;
    TransformExtensions::SetPosY(transform(), CalcPosY(0.5f));

    GameTimer::Time()
        .AsObservable()
        .Where([this] { return CanJump(); })
        .Subscribe([this](float t) { OnPhase(t); })
        .AddTo(*this);
    GameTimer::Timing()
        .Where([this] { return playerType == PlayerType::First && CanJump(); })
        .Subscribe([this] {
            if (auto* audio = AudioManager::I()) audio->SEPlay("ground", 1.0f, 128);
            isVibrated = false;
        })
        .AddTo(*this);
    GameTimer::HalfTiming()
        .Where([this] {
            return playerType == PlayerType::First &&
                   GameStateHandler::Current() == GameState::Play;
        })
        .Subscribe([] {
            if (auto* audio = AudioManager::I()) audio->SEPlay("jump", 0.36f, 128);
        })
        .AddTo(*this);
}

// With t = 0.3, air is 0.8 and m is 0.2 / 0.8 = 0.25, giving about 0.71 of the jump height; t =
// 0.5 gives the full height.
float PlayerJumper::CalcPosY(float t) const {
    const float air = 1.0f - 2.0f * PRESS_DURATION_RATIO;
    const float m = std::clamp(t - PRESS_DURATION_RATIO, 0.0f, air) / air;
    return defaultPosY + Parameter::PLAYER_JUMP_HEIGHT * std::sin(glm::pi<float>() * m);
}

void PlayerJumper::SetScale(float t) {
    // The sine is capped at PRESS_SCALE, so full size is reached at about t = 0.27 and held until
    // about 0.73.
    const float s =
        std::clamp(std::min(std::sin(glm::pi<float>() * t), PRESS_SCALE) / PRESS_SCALE, 0.0f, 1.0f);
    // Wider as it gets flatter, so the pressed cube keeps its volume.
    const glm::vec3 pressed(1.0f / PRESS_SCALE, PRESS_SCALE, 1.0f / PRESS_SCALE);
    transform().SetLocalScale(glm::mix(pressed, glm::vec3(1.0f), s));
}

bool PlayerJumper::CanJump() const {
    const GameState state = GameStateHandler::Current();
    return state == GameState::Waiting || state == GameState::Play;
}

void PlayerJumper::OnPhase(float t) {
    TransformExtensions::SetPosY(transform(), CalcPosY(t));
    SetScale(t);
    // Tests for at or past the offset because phases come in steps and may jump over 0.28. The
    // flag starts true, so nothing vibrates before the first tick clears it.
    if (!isVibrated && t >= vibrateOffset && playerType == PlayerType::First) {
        isVibrated = true;
        VibrationController::Vibrate(VibrationController::VibStrength::Weak);
    }
}

}  // namespace lockstep
