/*
 * Spreads one seed over four state words, then steps them by xors, a shift and a rotation for each
 * number drawn.
 */
#include "engine/core/RandomGenerator.h"

namespace engine {

namespace {

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t z = seed;
    for (uint64_t& s : state) {
        // Advanced before mixing, so even seed 0 leaves a nonzero state; from all zeros Next would
        // return only 0.
        z += 0x9e3779b97f4a7c15ULL;
        uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        s = x ^ (x >> 31);
    }
}

uint64_t RandomGenerator::Next() {
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

}  // namespace engine
