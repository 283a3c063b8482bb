#pragma once

namespace lockstep {

/// One step of one tile on the horizontal plane.
enum class Direction : int { Forward = 0, Back = 1, Right = 2, Left = 3 };

}  // namespace lockstep
