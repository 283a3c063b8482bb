#include <benchmark/benchmark.h>

#include "BenchStages.h"
#include "TickFrameAllocations.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldDraw.h"
#include "engine/ui/CanvasDraw.h"
#include "engine/ui/GlyphAtlas.h"
#include "game/Assets/Scenes.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"

namespace {

/// What the desktop program does on the CPU each frame, without the GPU: the game's step, the
/// mix of the frame's sound and the draw list's build.
struct DesktopFrame {
    lockstep::StageListData stages;
    engine::HeadlessApp app;
    engine::NullAudioDevice device;
    std::unique_ptr<engine::Mixer> mixer;
    engine::DrawList drawList;
    engine::GlyphAtlas glyphs;

    explicit DesktopFrame(lockstep::StageListData list) : stages(std::move(list)) {
        lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
        app.runtime().scenes().LoadScene("Game");
        mixer = std::make_unique<engine::Mixer>(device);
    }
    void Run() {
        app.Step();
        mixer->Mix();
        drawList.Clear();
        engine::WorldDraw::Build(drawList, static_cast<float>(engine::Screen::width()) /
                                               static_cast<float>(engine::Screen::height()));
        engine::CanvasDraw::Build(drawList, glyphs);
    }
    void RunUntil(double time) {
        while (app.runtime().clock().time() < time - 1e-9) Run();
    }
};

// Plays into the stage (a tap at 1.2 s starts play), then measures frames, counting the
// allocations of frames without a clock tick apart from those with one.
void BM_DesktopFrame(benchmark::State& state, lockstep::StageListData (*stages)()) {
    DesktopFrame frame(stages());
    frame.RunUntil(1.2);
    lockstep::InputListener::DebugTap();
    frame.RunUntil(2.0);
    TickFrameAllocations allocations;
    for (auto _ : state) allocations.Measure([&] { frame.Run(); });
    state.counters["in_play"] =
        lockstep::GameStateHandler::Current() == lockstep::GameState::Play ? 1 : 0;
    allocations.Report(state);
    state.counters["vertices"] = static_cast<double>(frame.drawList.vertices().size());
}
// Stage 0 is short: 80 frames stay inside its play (1.5 s to 3.5 s). The long stage lasts
// 500 s of play.
BENCHMARK_CAPTURE(BM_DesktopFrame, Stage0, &BenchStages::Shipped)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(80);
BENCHMARK_CAPTURE(BM_DesktopFrame, Long, &BenchStages::Long)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

}  // namespace
