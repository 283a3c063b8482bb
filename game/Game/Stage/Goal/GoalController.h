#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "game/Game/Stage/StageCheckable.h"

namespace lockstep {

/// The goal at the end of a lane: pulses with the clock, gives the stage's final verdict at
/// the tick of the last step, and spreads out flat when the stage is cleared.
class GoalController : public StageCheckable {
  public:
    /// Depth of the pulse: the marks are 1 + this times their size at the start of a tick.
    static constexpr float GOAL_SCALE_RATIO = 0.4f;
    /// Horizontal scale the goal spreads to on clear.
    static constexpr float GOALED_SCALE = 6.4f;
    /// Seconds of that spread, and of the shrink when the goal hides.
    static constexpr double GOALED_DURATION = 0.2;

    /// Setting: the goal's marks, at least two; the first two fade separately when it goes.
    std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderers;

    /// Called by the stage generator right after creating the goal; leaves the marks
    /// invisible, a little darker than the wanted player's colour, pulsing in Waiting and Play,
    /// the colour aid's mark of that player on the core (showing and fading with the marks).
    void Initialize(int idx, Lane lane, PlayerType playerType, engine::Color color);
    /// Called by the reveal: the marks appear at once.
    void Show() override;

    /// Clears the stage.
    void OnCorrect() override;

  private:
    /// Back at its size and invisible; Show makes it opaque at once.
    void ResetPose() override;
    /// Shrinks to the marks' pulse size and fades, then the goal is deactivated.
    void Hide() override;
    /// The finish on clear: spreads out flat and fades; the goal stays active.
    void OnGoal();

    /// Scales the goal to `scale` over GOALED_DURATION while the first two marks fade out
    /// over its second half.
    engine::Sequence ScaleAndFade(glm::vec3 scale, engine::Ease ease);

    engine::Handle<engine::SpriteRenderer> aidMark;
};

}  // namespace lockstep
