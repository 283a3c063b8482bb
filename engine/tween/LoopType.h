#pragma once

namespace engine {

/// How a looping tween or sequence starts its next cycle.
enum class LoopType {
    Restart,  // jumps back to the start and plays forward again
    Yoyo,     // plays every second cycle backwards
};

}  // namespace engine
