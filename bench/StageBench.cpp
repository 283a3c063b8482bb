#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/Scenes.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Stage/Data/StageListData.h"
#include "game/Game/Timer/GameTimer.h"

namespace {

using lockstep::Direction;
using lockstep::PlayerType;

/// One long stage: 1,000 steps per lane with a turn every 50 and a check point every 10 that
/// wants the player standing there, so it plays to the end without a tap.
lockstep::StageListData LongStage() {
    constexpr int STEPS = 1000;
    lockstep::StageData s;
    for (int i = 0; i < STEPS; ++i) {
        const Direction d = (i / 50) % 2 ? Direction::Right : Direction::Forward;
        s.FirstDirections.push_back(d);
        s.SecondDirections.push_back(d);
    }
    s.FirstPosOffset = {2, 0, -2};
    s.Colors = {{0.9f, 0.3f, 0.3f, 1}, {0.2f, 0.4f, 0.8f, 1}};
    for (int k = 10; k <= STEPS; k += 10) {
        s.FirstCheckPoints.push_back({k, PlayerType::First});
        s.SecondHoverCheckPoints.push_back({k - 5, PlayerType::Second});
    }
    return lockstep::StageListData({s});
}

struct LongStageRun {
    lockstep::StageListData stages = LongStage();
    engine::HeadlessApp app;
    LongStageRun() {
        lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
        app.runtime().scenes().LoadScene("Game");
        app.Step();
    }
};

void BM_StageBuild(benchmark::State& state) {
    LongStageRun run;
    for (auto _ : state) {
        // A retry: the old stage is destroyed and the new one built at the initialize, and
        // freed at the end of the frame.
        lockstep::GameStateHandler::OnLoad(0);
        run.app.Step();
    }
    state.counters["steps"] = 1000;
}
BENCHMARK(BM_StageBuild)->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
    LongStageRun run;
    run.app.RunUntil(1.2);
    lockstep::InputListener::DebugTap();
    run.app.RunUntil(2.0);  // in play, players walking
    bool ticked = false;
    auto onTick = lockstep::GameTimer::Timing().Subscribe([&] { ticked = true; });
    auto onHalf = lockstep::GameTimer::HalfTiming().Subscribe([&] { ticked = true; });
    uint64_t quietFrames = 0, quietAllocs = 0, tickFrames = 0, tickAllocs = 0;
    for (auto _ : state) {
        ticked = false;
        const uint64_t before = AllocationCounter::Count();
        run.app.Step();
        const uint64_t allocs = AllocationCounter::Count() - before;
        (ticked ? tickFrames : quietFrames) += 1;
        (ticked ? tickAllocs : quietAllocs) += allocs;
    }
    if (lockstep::GameStateHandler::Current() != lockstep::GameState::Play) {
        state.SkipWithError("the stage left play during the measurement");
    }
    state.counters["allocs_per_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0;
    state.counters["allocs_per_tick_frame"] =
        tickFrames ? static_cast<double>(tickAllocs) / static_cast<double>(tickFrames) : 0;
}
// The stage lasts 500 s of play: measure well inside it.
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
