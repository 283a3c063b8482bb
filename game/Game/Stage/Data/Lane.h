#pragma once

namespace lockstep {

/// One of the two parallel paths of tiles.
enum class Lane : int { First = 0, Second = 1 };

}  // namespace lockstep
