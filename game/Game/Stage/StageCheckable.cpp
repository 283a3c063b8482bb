/*
 * Judges a stage piece once, at the tick carrying its index, by comparing the player on its lane
 * with the one it wants. Initialize joins the tick stream, Judge picks OnCorrect or OnWrong, and
 * OnDestroy leaves the stream.
 */
#include "game/Game/Stage/StageCheckable.h"

#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/PlayerSwapper.h"

namespace lockstep {

void StageCheckable::OnWrong() {
    GameStateHandler::OnGameOver(lane);
}

void StageCheckable::Hide() {
    gameObject().SetActive(false);
}

void StageCheckable::Rise() {
    // Both motions end before ResetPose, or a running one could move the piece out of its rest
    // pose again.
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
    // One chance only: a tick carrying Idx outside play uses it up without a verdict.
    PieceFanOut::Join(
        isHalfTiming ? PieceFanOut::Stream::HalfTiming : PieceFanOut::Stream::Timing, *this,
        [](engine::Component& piece) { static_cast<StageCheckable&>(piece).Judge(); }, fanOuts,
        Idx);
}

void StageCheckable::OnDestroy() {
    fanOuts.LeaveAll();
}

void StageCheckable::Judge() {
    const GameState state = GameStateHandler::Current();
    // The right player counts during Play alone; in GameOver even a match goes to OnWrong.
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
