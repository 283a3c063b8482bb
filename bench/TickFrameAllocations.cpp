/*
 * Marks frames as ticked from the game clock's two streams and averages each group's allocations.
 */
#include "TickFrameAllocations.h"

#include "game/Game/Timer/GameTimer.h"

TickFrameAllocations::TickFrameAllocations()
    : onTick(lockstep::GameTimer::Timing().Subscribe([this] { ticked = true; })),
      onHalf(lockstep::GameTimer::HalfTiming().Subscribe([this] { ticked = true; })) {}

void TickFrameAllocations::Report(benchmark::State& state) const {
    auto perFrame = [](uint64_t allocs, uint64_t frames) {
        // A group without frames reports 0 instead of dividing by zero.
        return frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    };
    state.counters["allocs_per_frame"] = perFrame(quietAllocs, quietFrames);
    state.counters["allocs_per_tick_frame"] = perFrame(tickAllocs, tickFrames);
}
