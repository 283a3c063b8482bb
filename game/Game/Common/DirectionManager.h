#pragma once

#include <glm/vec3.hpp>

#include "game/Game/Common/Direction.h"

namespace lockstep {

/// Turns directions into unit steps.
class DirectionManager {
  public:
    /// The step as a vector with y up; the zero vector for a value outside the enumeration.
    static glm::vec3 GetVector3(Direction direction);
};

}  // namespace lockstep
