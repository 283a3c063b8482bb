#include <benchmark/benchmark.h>

#include "BenchStages.h"
#include "TickFrameAllocations.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/Scenes.h"
#include "game/Assets/TitleScene.h"

namespace {

// A frame of the title once it has shown: the cube hopping to the clock and the background
// drifting. Frames with a tick (the hop's cue) are counted apart from the quiet ones.
void BM_TitleFrame(benchmark::State& state) {
    const lockstep::StageListData stages = BenchStages::Shipped();
    engine::HeadlessApp app;
    lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
    app.runtime().scenes().LoadScene(lockstep::TitleScene::NAME);
    app.RunUntil(2.0);  // shown, the play button up
    TickFrameAllocations allocations;
    for (auto _ : state) allocations.Measure([&] { app.Step(); });
    allocations.Report(state);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
