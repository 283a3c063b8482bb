#include "game/Game/Stage/StageCheckable.h"

#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Timer/GameTimer.h"

namespace lockstep {

void StageCheckable::OnWrong() {
    GameStateHandler::OnGameOver(lane);
}

void StageCheckable::Hide() {
    gameObject().SetActive(false);
}

void StageCheckable::Rise() {
    showMotion.Kill();
    hideMotion.Kill();
    gameObject().SetActive(true);
    ResetPose();
    Show();
}

void StageCheckable::Initialize(int idx, Lane pieceLane, PlayerType wanted, bool isHalfTiming) {
    Idx = idx;
    lane = pieceLane;
    playerType = wanted;
    const engine::Observable<int> ticks =
        isHalfTiming ? GameTimer::HalfTiming() : GameTimer::Timing();
    // One chance only: a tick carrying Idx outside play uses it up without a verdict.
    ticks.Where([this](int count) { return count == Idx; })
        .First()
        .Subscribe([this] { Judge(); })
        .AddTo(*this);
}

void StageCheckable::Judge() {
    const GameState state = GameStateHandler::Current();
    if (IsCorrect() && state == GameState::Play) {
        OnCorrect();
    } else if (state == GameState::Play || state == GameState::GameOver) {
        OnWrong();
    }
}

bool StageCheckable::IsCorrect() const {
    const PlayerType onLane =
        lane == Lane::First ? PlayerSwapper::FirstLanePlayer : PlayerSwapper::SecondLanePlayer;
    return onLane == playerType;
}

}  // namespace lockstep
