#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

/// The wall time of each measured frame, for the spread a mean hides: a frame that ticks does
/// more than one that does not, and a player feels the slow ones.
class FrameTimes {
  public:
    /// Room for `frames` measurements, made before measuring so measuring allocates nothing.
    explicit FrameTimes(size_t frames);

    /// Runs one frame through `step`, timing it.
    template <class Step>
    void Measure(Step&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        nanoseconds.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    }
    /// Sets "p50_us", "p99_us" and "max_us" over the frames measured.
    void Report(benchmark::State& state);

  private:
    /// The value below which `fraction` of the measured frames fall, in µs.
    double Percentile(double fraction);

    std::vector<double> nanoseconds;
};
