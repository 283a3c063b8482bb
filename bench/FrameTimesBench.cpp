#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "LongStageRun.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace {

// Each frame timed on its own, beside BM_PlayFrame's mean: the p99 is a frame in which the
// clock ticks and tiles start to fall.
void BM_PlayFrameTimes(benchmark::State& state) {
    LongStageRun run;
    run.PlayIn();
    FrameTimes times(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) times.Measure([&] { run.app.Step(); });
    if (lockstep::GameStateHandler::Current() != lockstep::GameState::Play) {
        state.SkipWithError("the stage left play during the measurement");
    }
    times.Report(state);
}
// 20,000 frames: 333 s of the stage's 500 s of play.
BENCHMARK(BM_PlayFrameTimes)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
