#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/Game/Common/Direction.h"

namespace lockstep {

/// Walks a player one tile per tick along its lane and rolls its model a quarter turn toward
/// the step, as pure functions of the clock phase; stops for good when the lane is used up.
class PlayerMover : public engine::Component {
  public:
    /// Part of the tick at each end during which the position does not change.
    static constexpr float DONT_MOVE_RATIO = 0.1f;
    /// Part of the tick at each end during which the roll does not change.
    static constexpr float DONT_ROT_RATIO = 0.35f;

    /// Setting: the visible cube, a child of the root, centred on its pivot.
    engine::Handle<engine::Transform> modelTrans;

    /// World position of the root at the start of the current step.
    glm::vec3 prePos{0.0f};
    /// Direction of the current step.
    Direction currentDirection = Direction::Forward;

    /// Once per stage, after the player stands at its start: takes the lane's directions and
    /// starts following the clock in play. An empty lane never moves.
    void Initialize(const std::vector<Direction>& directions);
    /// Poses the player for clock phase t within the current step: x and z of the root, the
    /// roll of the model. Phases at or above 1 give the end of the step.
    void SetPosition(float t);
    /// True once the last step is done.
    bool IsEnded() const { return isEnded; }

  private:
    bool IsWalking() const;
    void OnTiming(int count);

    std::vector<Direction> directions;
    bool isEnded = false;
};

}  // namespace lockstep
