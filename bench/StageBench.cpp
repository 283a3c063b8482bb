#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "LongStageRun.h"
#include "TickFrameAllocations.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace {

void BM_StageBuild(benchmark::State& state) {
    LongStageRun run;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        // A retry: the old stage is destroyed and the new one built at the initialize, and
        // freed at the end of the frame.
        lockstep::GameStateHandler::OnLoad(0);
        run.app.Step();
    }
    state.counters["steps"] = 1000;
    state.counters["allocs_per_build"] = static_cast<double>(AllocationCounter::Count() - before) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_StageBuild)->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
    LongStageRun run;
    run.PlayIn();
    TickFrameAllocations allocations;
    for (auto _ : state) allocations.Measure([&] { run.app.Step(); });
    if (lockstep::GameStateHandler::Current() != lockstep::GameState::Play) {
        state.SkipWithError("the stage left play during the measurement");
    }
    allocations.Report(state);
}
// The stage lasts 500 s of play: measure well inside it.
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
