#pragma once

#include <cstdint>

namespace engine {

/// xoshiro256** seeded through splitmix64: small, fast and identical across standard libraries,
/// unlike the distributions of <random>.
class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    /// Uniform in [0, 1).
    double NextUnit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  private:
    uint64_t state[4];
};

}  // namespace engine
