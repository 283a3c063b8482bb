/*
 * Prepares one player's view, hop and walk, then subscribes to the end-of-stage events that change
 * how it looks. The player starts hidden and appears on the first tick after OnWaiting. playerType
 * is changed by OnSwap and compared with the swapper's lane records at game over, so both must
 * flip together at a swap.
 */
#include "game/Game/Player/PlayerController.h"

#include "engine/rx/Sources.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Game/Common/Parameter.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/PlayerJumper.h"
#include "game/Game/Player/PlayerMover.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Player/PlayerViewer.h"
#include "game/Game/Timer/GameTimer.h"

namespace lockstep {

void PlayerController::Initialize(engine::Color color, const std::vector<Direction>& directions,
                                  PlayerType type) {
    playerType = type;
    if (PlayerViewer* v = viewer.Get()) {
        v->Hide();
        v->SetColor(color);
        v->SetMark(type);
    }
    if (PlayerJumper* j = jumper.Get()) j->Initialize(type);
    if (PlayerMover* m = mover.Get()) m->Initialize(directions);

    GameStateHandler::OnClearEvent()
        .Subscribe([this] {
            if (PlayerViewer* v = viewer.Get()) v->OnClear(nullptr);
        })
        .AddTo(*this);
    // The lane's record is read at delivery, so the object standing on the lane shatters
    // whichever colour it carries.
    GameStateHandler::OnGameOverEvent()
        .Where([this](Lane lane) {
            // Example: after one swap FirstLanePlayer is Second, so a game over on the first lane
            // picks the player now carrying Second, which was created as First.
            const PlayerType onLane = lane == Lane::First ? PlayerSwapper::FirstLanePlayer
                                                          : PlayerSwapper::SecondLanePlayer;
            return onLane == playerType;
        })
        .Subscribe([this] {
            if (PlayerViewer* v = viewer.Get()) v->OnGameOver();
        })
        .AddTo(*this);
    // Not filtered by lane, so the player that did not fail is hidden after the delay too. Tying
    // the timer to this component keeps it from firing on a destroyed player.
    GameStateHandler::OnGameOverEvent()
        .Subscribe([this] {
            engine::Timer(Parameter::RETRY_HIDE_DELAY)
                .Subscribe([this] {
                    if (PlayerViewer* v = viewer.Get()) v->Hide();
                })
                .AddTo(*this);
        })
        .AddTo(*this);
    GameStateHandler::OnPauseEvent()
        .Subscribe([this] {
            if (PlayerViewer* v = viewer.Get()) v->Hide();
        })
        .AddTo(*this);
}

void PlayerController::OnSwap() {
    playerType = Other(playerType);
}

void PlayerController::OnWaiting() {
    // First() ends the subscription after one tick; without it the player would be shown again,
    // with its sound, at every tick.
    GameTimer::Timing()
        .First()
        .Subscribe([this] {
            if (PlayerViewer* v = viewer.Get()) v->Show();
            if (auto* audio = AudioManager::I()) audio->SEPlay("showPlayer", 1.0f, 128);
        })
        .AddTo(*this);
}

}  // namespace lockstep
