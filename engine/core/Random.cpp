/*
 * Draws on the current Runtime's generator, so its callers share and advance one sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

void Random::InitState(uint64_t seed) {
    Runtime::Current().random().Seed(seed);
}

float Random::Range(float min, float max) {
    const double u = Runtime::Current().random().NextUnit();
    return static_cast<float>(min + (max - min) * u);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int. Range(-2, 3) has span 5: remainders 0 to
    // 4 give -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Runtime::Current().random().Next() % span));
}

float Random::value() {
    return static_cast<float>(Runtime::Current().random().NextUnit());
}

}  // namespace engine
