#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "game/Game/Stage/Data/Lane.h"
#include "game/Game/Stage/Data/PlayerType.h"
#include "game/Game/Stage/PieceFanOut.h"

namespace lockstep {

/// A stage piece that asks, once, at the tick carrying its index, whether the player it wants
/// stands on its lane. Check points and goals build on it.
class StageCheckable : public engine::Component {
  public:
    /// Seconds a check point takes to appear.
    static constexpr double FADE_IN_DURATION = 0.4;
    /// Seconds of a check point's burst.
    static constexpr double FADE_OUT_DURATION = 0.2;

    /// The tick count at which the piece is judged, and its place on the lane.
    int Idx = 0;

    /// The verdict found the wanted player on the lane during play.
    virtual void OnCorrect() {}
    /// The verdict went the other way (or came after a game over): raises game over on the
    /// piece's lane.
    virtual void OnWrong();
    /// Called by the reveal when the piece should appear.
    virtual void Show() {}
    /// Takes the piece out of play: deactivates its object.
    virtual void Hide();

  protected:
    /// Called by a subclass's Initialize: stores what the piece wants and subscribes its one
    /// verdict to the half ticks or the timing ticks carrying idx.
    void Initialize(int idx, Lane lane, PlayerType playerType, bool isHalfTiming);

    /// When the game waits again after a pause: ends the piece's show and hide, brings it back
    /// into play at its rest pose (ResetPose) and shows it as the reveal does.
    void Rise();
    /// Puts back what a show or a hide moved, before Rise shows the piece again.
    virtual void ResetPose() {}
    void OnDestroy() override;

    /// Every sound request of the stage pieces uses this priority.
    static constexpr int SE_PRIORITY = 128;

    Lane lane = Lane::First;
    /// The last show and hide started, which Rise ends.
    engine::Sequence showMotion;
    engine::Sequence hideMotion;

  private:
    friend class PieceHider;  // calls Rise, joins fanOuts

    void Judge();
    bool IsCorrect() const;

    PlayerType playerType = PlayerType::First;
    PieceFanOut::Memberships fanOuts;
};

}  // namespace lockstep
