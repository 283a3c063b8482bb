#pragma once

#include <cstdint>

namespace engine {

/// Game time of the current runtime, as components read it.
class Time {
  public:
    /// Seconds of the current frame.
    static double deltaTime();
    /// Sum of the deltas of frames 1 … current.
    static double time();
    /// Number of the current frame (0 before the first).
    static uint64_t frameCount();
    /// When the event being delivered happened (see EventMoment); time() otherwise.
    static double moment();
};

}  // namespace engine
