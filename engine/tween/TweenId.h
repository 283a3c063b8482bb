#pragma once

#include <cstdint>

namespace engine {

/// Names one tween or sequence of a TweenManager: its pool slot plus a serial that is never
/// reused, so an id that outlives its tween matches nothing.
struct TweenId {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0 never names a tween

    /// True for an id that was issued to some tween (alive or not).
    bool IsSet() const { return serial != 0; }
};

}  // namespace engine
