#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/rx/Subscription.h"

/// Counts the allocations of measured frames, those in which the game clock ticked (a tick or a
/// half tick) apart from the quiet ones.
class TickFrameAllocations {
  public:
    /// Subscribes to the game clock's ticks and half ticks.
    TickFrameAllocations();

    /// Runs one frame through `step`, counting what it allocated.
    template <class Step>
    void Measure(Step&& step) {
        ticked = false;
        const uint64_t before = AllocationCounter::Count();
        step();
        const uint64_t allocs = AllocationCounter::Count() - before;
        (ticked ? tickFrames : quietFrames) += 1;
        (ticked ? tickAllocs : quietAllocs) += allocs;
    }
    /// Sets "allocs_per_frame" (quiet frames) and "allocs_per_tick_frame".
    void Report(benchmark::State& state) const;

  private:
    bool ticked = false;
    uint64_t quietFrames = 0, quietAllocs = 0, tickFrames = 0, tickAllocs = 0;
    engine::Subscription onTick, onHalf;
};
