#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/Scenes.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Stage/Data/StageListData.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "game/Game/Timer/GameTimer.h"

using lockstep::Direction;
using lockstep::GameState;
using lockstep::GameStateHandler;
using lockstep::Lane;
using lockstep::PlayerType;

namespace {

/// A stage of `steps` Forward steps per lane, the second lane one tile to the right.
lockstep::StageData Straight(int steps) {
    lockstep::StageData s;
    s.FirstDirections.assign(steps, Direction::Forward);
    s.SecondDirections.assign(steps, Direction::Forward);
    s.FirstPosOffset = {1, 0, 0};
    s.Colors = {{0.9f, 0.3f, 0.3f, 1}, {0.2f, 0.4f, 0.8f, 1}};
    return s;
}

/// The real game scene on a given stage list, with every state change and tick recorded as
/// "<frame> <what>".
class GameSceneRun {
  public:
    explicit GameSceneRun(std::vector<lockstep::StageData> list) : stages(std::move(list)) {
        lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
        auto note = [this](std::string what) {
            log.push_back(std::to_string(engine::Time::frameCount()) + " " + what);
        };
        subs.push_back(
            GameStateHandler::OnInitializeEvent().Subscribe([=] { note("initialize"); }));
        subs.push_back(GameStateHandler::OnWaitingEvent().Subscribe([=] { note("waiting"); }));
        subs.push_back(GameStateHandler::OnPlayEvent().Subscribe([=] { note("play"); }));
        subs.push_back(GameStateHandler::OnClearEvent().Subscribe([=] { note("clear"); }));
        subs.push_back(GameStateHandler::OnGameOverEvent().Subscribe(
            [=](Lane lane) { note(lane == Lane::First ? "over First" : "over Second"); }));
        app.runtime().scenes().LoadScene("Game");
    }
    /// A press on the play area, delivered in the frame that ends at `time`.
    void TapAt(double time) {
        app.RunUntil(time - app.frameDelta());
        app.input().PressOn("PlayArea");
        app.Step();
    }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    lockstep::StageListData stages;
    engine::HeadlessApp app;  // 1/60 s frames
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
};

}  // namespace

TEST(GameScene, AStageWithoutTapsRunsItsWholeRoadToTheClear) {
    GameSceneRun run({Straight(4)});
    run.TapAt(1.2);  // waiting: the next tick (1.5 s, frame 90) starts play
    run.app.RunUntil(4.5);
    // Initialize in frame 1 (the stage manager's first frame), waiting 0.9 s later, play at
    // the tick after the tap, the goals' verdict four ticks after that.
    EXPECT_EQ(run.log,
              (std::vector<std::string>{"1 initialize", "55 waiting", "90 play", "210 clear"}));
    // After the clear the count keeps rising, so the goal tiles fall half a tick later.
    auto* stageRoot = engine::GameObject::Find("Stage");
    ASSERT_NE(stageRoot, nullptr);
    int fallenAt4 = 0;
    for (auto* floor : stageRoot->GetComponentsInChildren<lockstep::FloorController>(true)) {
        if (floor->transform().position().y < -1.0f) ++fallenAt4;
    }
    EXPECT_EQ(fallenAt4, 10) << "every tile of both lanes, goal tiles included, has fallen";
}

TEST(GameScene, ATapInTheFrameOfATickCountsAfterThatTick) {
    // The clock steps before the tap listener in a frame (it is created first), so a tap
    // delivered in the frame of tick 4 is too late for the goal judged at that tick.
    lockstep::StageData s = Straight(4);
    s.FirstLaneGoal = PlayerType::Second;  // needs one swap before the goals' tick at 3.5 s
    {
        GameSceneRun run({s});
        run.TapAt(1.2);
        run.TapAt(3.5);  // the frame of the goals' tick
        run.app.RunUntil(4.0);
        EXPECT_TRUE(run.Logged("210 over First"));
        EXPECT_TRUE(run.Logged("210 over Second"));
    }
    {
        GameSceneRun run({s});
        run.TapAt(1.2);
        run.TapAt(3.5 - 1.0 / 60);  // one frame earlier
        run.app.RunUntil(4.0);
        EXPECT_TRUE(run.Logged("210 clear"));
        EXPECT_EQ(lockstep::PlayerSwapper::FirstLanePlayer, PlayerType::Second);
    }
}

TEST(GameScene, AWrongCheckPointCascadesGameOversAtItsTickAndStopsTheCount) {
    lockstep::StageData s = Straight(4);
    s.FirstCheckPoints = {{2, PlayerType::Second}};   // wrong without a tap
    s.SecondCheckPoints = {{2, PlayerType::Second}};  // right, but judged after the failure
    GameSceneRun run({s});
    run.TapAt(1.2);
    run.app.RunUntil(6);
    // Tick 2 of play is at 2.5 s (frame 150): the first lane's piece fails, the second
    // lane's sees GameOver and fails too; the goals are never judged.
    EXPECT_EQ(run.log, (std::vector<std::string>{"1 initialize", "55 waiting", "90 play",
                                                 "150 over First", "150 over Second"}));
    EXPECT_EQ(GameStateHandler::Current(), GameState::GameOver);
}
