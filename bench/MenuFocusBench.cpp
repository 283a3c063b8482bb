#include <benchmark/benchmark.h>

#include <cstdint>

#include <glm/vec2.hpp>

#include "AllocationCounter.h"
#include "BenchStages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDraw.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "game/Assets/Scenes.h"
#include "game/Assets/SelectScene.h"

namespace {

enum class Mode {
    FocusHidden,
    // Shown and not yet moved: it goes back to its start every frame.
    FocusShown,
    // Shown and moved once: it stays where it stands while that is still a candidate.
    FocusMoved,
    // Focus hidden; a press and a release between the grid's buttons each frame.
    PointerPress,
};

// What the desktop program does for a menu on the CPU each frame: the step and the draw
// list's build (the canvas's draw asks for the focused element again). Out of line, so
// callgrind can count frames alone (--toggle-collect='*MenuFrame*').
struct MenuFrame {
    engine::HeadlessApp app;
    engine::DrawList drawList;
    engine::GlyphAtlas glyphs;

    [[gnu::noinline]] void Run() {
        app.Step();
        drawList.Clear();
        engine::WorldDraw::Build(drawList, static_cast<float>(engine::Screen::width()) /
                                               static_cast<float>(engine::Screen::height()));
        engine::CanvasDraw::Build(drawList, glyphs);
    }
};

// A point of the stage grid's scroll view between its buttons, in screen pixels: a press there
// reaches the view and clicks nothing. Left at (-1, -1) when there is none.
glm::vec2 BetweenButtons() {
    const engine::GameObject* scroll =
        engine::GameObject::Find(lockstep::SelectScene::STAGE_SCROLL);
    const engine::GameObject* first = engine::GameObject::Find("StageButton1");
    if (!scroll || !first) return {-1, -1};
    const glm::vec2 middle = engine::FocusNavigator::MiddleOf(*first);
    for (float x = 0; x < engine::Canvas::REFERENCE_WIDTH; x += 4) {
        const glm::vec2 screen = glm::vec2(x, middle.y) * engine::Canvas::ScaleFactor();
        if (engine::UiRaycaster::TopmostAt(screen) == scroll) return screen;
    }
    return {-1, -1};
}

// A frame of the stage select with the shipped stages, 30 of them open, 4 s after it came
// up (its buttons in place and still): what the focus and a pointer press add to a menu frame.
void BM_MenuFrame(benchmark::State& state, Mode mode) {
    const lockstep::StageListData stages = BenchStages::Shipped();
    MenuFrame frame;
    engine::HeadlessApp& app = frame.app;
    lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
    app.runtime().Service<engine::Preferences>().store().SetInt("UNLOCKED_STAGE", 29);
    app.runtime().scenes().LoadScene(lockstep::SelectScene::NAME);
    while (app.runtime().clock().time() < 4.0 - 1e-9) frame.Run();
    engine::FocusNavigator& focus = engine::FocusNavigator::Current();
    if (mode == Mode::FocusShown || mode == Mode::FocusMoved) focus.Show();
    if (mode == Mode::FocusMoved) focus.Move(engine::FocusNavigator::Direction::Right);
    frame.Run();
    if ((mode != Mode::FocusHidden && mode != Mode::PointerPress) != (focus.focused() != nullptr)) {
        state.SkipWithError("the focus is not as the case wants it");
        return;
    }
    const glm::vec2 press = BetweenButtons();
    if (mode == Mode::PointerPress && press.x < 0) {
        state.SkipWithError("no point of the grid between its buttons");
        return;
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        if (mode == Mode::PointerPress) {
            app.input().PressAt(press);
            app.input().ReleaseAt(press);
        }
        const uint64_t before = AllocationCounter::Count();
        frame.Run();
        allocations += AllocationCounter::Count() - before;
    }
    if (app.runtime().scenes().GetActiveScene()->name() != lockstep::SelectScene::NAME) {
        state.SkipWithError("the stage select went away during the measurement");
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_MenuFrame, focus_hidden, Mode::FocusHidden)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK_CAPTURE(BM_MenuFrame, focus_shown, Mode::FocusShown)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK_CAPTURE(BM_MenuFrame, focus_moved, Mode::FocusMoved)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK_CAPTURE(BM_MenuFrame, pointer_press, Mode::PointerPress)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace
