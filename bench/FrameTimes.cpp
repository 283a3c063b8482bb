/*
 * Boils the recorded frame times down to percentiles and a maximum, kept in nanoseconds and
 * reported in microseconds.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>

FrameTimes::FrameTimes(size_t frames) {
    nanoseconds.reserve(frames);
}

double FrameTimes::Percentile(double fraction) {
    // Nearest rank, counted from 1: 0.50 of 5 samples gives 2.5, rounded up to rank 3, index 2.
    const size_t rank =
        static_cast<size_t>(std::ceil(fraction * static_cast<double>(nanoseconds.size())));
    const auto at =
        nanoseconds.begin() + static_cast<std::ptrdiff_t>(std::max<size_t>(rank, 1) - 1);
    std::nth_element(nanoseconds.begin(), at, nanoseconds.end());
    return *at / 1e3;
}

void FrameTimes::Report(benchmark::State& state) {
    if (nanoseconds.empty()) return;
    state.counters["p50_us"] = Percentile(0.50);
    state.counters["p99_us"] = Percentile(0.99);
    state.counters["max_us"] = *std::max_element(nanoseconds.begin(), nanoseconds.end()) / 1e3;
}
