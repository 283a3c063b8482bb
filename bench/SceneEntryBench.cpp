#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "BenchStages.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/Scenes.h"
#include "game/Assets/SelectScene.h"
#include "game/Assets/TitleScene.h"

namespace {

// Entering a scene from the one before it, as a player does again and again: its build (the
// old scene unloaded) and its first frame. Out of line, so callgrind can count entries alone
// (--toggle-collect='*EnterScene*').
[[gnu::noinline]] void EnterScene(engine::HeadlessApp& app, const char* scene) {
    app.runtime().scenes().LoadScene(scene);
    app.Step();
}

// Each entry starts from `from`, shown for a frame; only the entry is timed and counted.
void BM_SceneEntry(benchmark::State& state, const char* from, const char* to) {
    const lockstep::StageListData stages = BenchStages::Shipped();
    engine::HeadlessApp app;
    lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.runtime().scenes().LoadScene(from);
        app.Step();
        state.ResumeTiming();
        const uint64_t before = AllocationCounter::Count();
        EnterScene(app, to);
        allocations += AllocationCounter::Count() - before;
    }
    const engine::Scene* active = app.runtime().scenes().GetActiveScene();
    if (!active || active->name() != to) state.SkipWithError("the scene did not come up");
    state.counters["allocs_per_entry"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_SceneEntry, select_to_game, lockstep::SelectScene::NAME,
                  lockstep::GameScene::NAME)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneEntry, title_to_select, lockstep::TitleScene::NAME,
                  lockstep::SelectScene::NAME)
    ->Unit(benchmark::kMillisecond);

}  // namespace
