#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "DemoScene.h"
#include "engine/platform/sdl/SdlApp.h"
#include "game/Assets/Scenes.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace {

// Draws a scene two seconds in (the stage revealed, the players on it) in a hidden 540 x 960
// window: building the draw list, the GL calls and the swap, as one displayed frame costs.
void BM_RenderFrame(benchmark::State& state, const std::string& scene) {
    const auto stages = lockstep::StageFileLoader::LoadFile(
        std::filesystem::path(LOCKSTEP_SOURCE_DIR) / lockstep::StageFileLoader::DEFAULT_FILE);
    engine::SdlApp app;
    engine::SdlApp::Options options;
    options.audio = false;
    options.hidden = true;
    std::ostringstream err;
    if (!app.Open(options, err)) {
        state.SkipWithError(("no display (run under xvfb-run): " + err.str()).c_str());
        return;
    }
    lockstep::RegisterGameScenes(app.runtime().scenes(), stages.stages);
    lockstep::DemoScene::Register(app.runtime().scenes());
    if (!stages.ok() || !app.runtime().scenes().LoadScene(scene)) {
        state.SkipWithError(("cannot load the scene " + scene + ": " + stages.error).c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) app.Step(1.0 / 60);
    for (auto _ : state) app.RenderAndPresent();
    state.counters["draw_calls"] = static_cast<double>(app.drawCalls());
}
BENCHMARK_CAPTURE(BM_RenderFrame, Game, std::string("Game"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrame, Demo, std::string("Demo"))->Unit(benchmark::kMillisecond);

}  // namespace
