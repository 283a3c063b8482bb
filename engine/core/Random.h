#pragma once

#include <cstdint>

namespace engine {

/// Seedable uniform random numbers, the same sequence on every platform for the same seed.
class Random {
  public:
    /// Restarts the sequence from a seed.
    static void InitState(uint64_t seed);
    /// Uniform in [min, max] (either order).
    static float Range(float min, float max);
    /// Uniform integer in [min, max) ; min when the range is empty.
    static int Range(int min, int max);
    /// Uniform in [0, 1].
    static float value();
};

}  // namespace engine
