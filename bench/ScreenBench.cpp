#include <benchmark/benchmark.h>

#include "BenchStages.h"
#include "TickFrameAllocations.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneQuery.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/PopperTemplates.h"
#include "game/Assets/Scenes.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/UI/ClearCanvasController.h"
#include "game/Game/UI/PopperEffect.h"

namespace {

// The screen ends at 2 s (120 frames) with the next stage, the burst at 1.6 s (96 frames) with
// its removal: both are restarted before, so every measured frame is a steady one.
constexpr int FRAMES_PER_PASS = 90;

// A frame of the game scene with the clear screen and the confetti burst animating: the
// first stage played to its clear, then frames measured while both play, each restarted off
// the clock before it ends. Beside BM_PlayFrame: the animators' share of a frame.
void BM_ClearScreenFrame(benchmark::State& state) {
    const lockstep::StageListData stages = BenchStages::Shipped();
    engine::HeadlessApp app;
    lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
    app.runtime().scenes().LoadScene("Game");
    app.RunUntil(1.2);
    lockstep::InputListener::DebugTap();
    app.RunUntil(4.6);  // cleared at 3.5 s, the screen and the burst up since 4.5 s
    auto canvases = engine::SceneQuery::All<lockstep::ClearCanvasController>();
    if (canvases.size() != 1 || engine::SceneQuery::All<lockstep::PopperEffect>().size() != 1) {
        state.SkipWithError("no clear screen with its burst");
        return;
    }
    engine::GameObject& canvas = canvases[0]->gameObject();
    const engine::Template popper = lockstep::PopperTemplates::Popper();
    const glm::vec3 at =
        engine::SceneQuery::All<lockstep::PopperEffect>()[0]->transform().position();
    const glm::vec3 scale =
        engine::SceneQuery::All<lockstep::PopperEffect>()[0]->transform().localScale();
    TickFrameAllocations allocations;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % FRAMES_PER_PASS == 0) {
            state.PauseTiming();
            // Each restart counts a clear: keep the interstitial from coming due.
            lockstep::SaveManager::I()->Set(
                lockstep::SaveManager::SaveKeyInt::AD_INTERSTITIAL_COUNT, 0);
            canvas.SetActive(false);
            canvas.SetActive(true);
            for (auto* old : engine::SceneQuery::All<lockstep::PopperEffect>()) {
                engine::GameObject::Destroy(old->gameObject());
            }
            engine::GameObject::Instantiate(popper, at).transform().SetLocalScale(scale);
            app.Step();  // the old burst goes, the new one starts
            state.ResumeTiming();
            continue;
        }
        allocations.Measure([&] { app.Step(); });
    }
    if (lockstep::GameStateHandler::Current() != lockstep::GameState::Clear) {
        state.SkipWithError("the clear screen ended during the measurement");
    }
    allocations.Report(state);
}
BENCHMARK(BM_ClearScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
