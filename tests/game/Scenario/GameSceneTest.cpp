#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Stage/Data/StageFileLoader.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "game/Game/Timer/GameTimer.h"
#include "game/Game/UI/TapToStart.h"
#include "tests/game/GameTestSupport.h"

using gametest::Straight;
using lockstep::Direction;
using lockstep::GameState;
using lockstep::GameStateHandler;
using lockstep::Lane;
using lockstep::PlayerType;

namespace {

/// The real game scene on a given stage list, with every state change and tick recorded as
/// "<frame> <what>".
class GameSceneRun : public gametest::GameRig {
  public:
    explicit GameSceneRun(std::vector<lockstep::StageData> list, double dt = 1.0 / 60)
        : GameRig(std::move(list), dt) {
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

    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
};

}  // namespace

TEST(GameScene, AStageWithoutTapsRunsItsWholeRoadToTheClear) {
    GameSceneRun run({Straight(4)});
    run.TapAt(1.2);  // waiting: the next tick (frame 91) starts play
    run.app.RunUntil(4.5);
    // Initialize in frame 1 (the stage manager's first frame), waiting 0.9 s later, ticks
    // every 30 frames from 0.5 s after initialize, play at the tick after the tap, the goals'
    // verdict four ticks after that.
    EXPECT_EQ(run.log,
              (std::vector<std::string>{"1 initialize", "55 waiting", "91 play", "211 clear"}));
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
        run.TapAt(3.5 + 1.0 / 60);  // the frame of the goals' tick
        run.app.RunUntil(4.0);
        EXPECT_TRUE(run.Logged("211 over First"));
        EXPECT_TRUE(run.Logged("211 over Second"));
    }
    {
        GameSceneRun run({s});
        run.TapAt(1.2);
        run.TapAt(3.5);  // one frame earlier
        run.app.RunUntil(4.0);
        EXPECT_TRUE(run.Logged("211 clear"));
        EXPECT_EQ(lockstep::PlayerSwapper::FirstLanePlayer, PlayerType::Second);
    }
}

TEST(GameScene, AWrongCheckPointCascadesGameOversAtItsTickAndStopsTheCount) {
    lockstep::StageData s = Straight(4);
    s.FirstCheckPoints = {{2, PlayerType::Second}};   // wrong without a tap
    s.SecondCheckPoints = {{2, PlayerType::Second}};  // right, but judged after the failure
    GameSceneRun run({s});
    run.TapAt(1.2);
    run.app.RunUntil(4.0);  // past the goals' tick, before the retry screen reloads the stage
    // Tick 2 of play is in frame 151: the first lane's piece fails, the second lane's sees
    // GameOver and fails too; the goals are never judged.
    EXPECT_EQ(run.log, (std::vector<std::string>{"1 initialize", "55 waiting", "91 play",
                                                 "151 over First", "151 over Second"}));
    EXPECT_EQ(GameStateHandler::Current(), GameState::GameOver);
}

// The stage of the game scene's first frame loads before the clock steps in that frame; the
// clock must still count only later frames, as it does for every later load, or the ticks
// come a frame early and, below about 20 fps, one lands just before waiting and the players
// appear a whole tick late.
TEST(GameScene, TheFirstStageTicksHalfASecondAfterItsInitializeAtAnyFrameRate) {
    for (const double dt : {1.0 / 60, 1.0 / 30, 1.0 / 15, 1.0 / 10}) {
        SCOPED_TRACE(1 / dt);
        GameSceneRun run({Straight(4)}, dt);
        double initialized = -1, shown = -1;
        bool isWaiting = false;
        std::vector<double> ticks;  // where inside its frame each tick fell
        std::vector<uint64_t> tickFrames;
        run.subs.push_back(GameStateHandler::OnInitializeEvent().Subscribe(
            [&] { initialized = engine::Time::time(); }));
        run.subs.push_back(GameStateHandler::OnWaitingEvent().Subscribe([&] { isWaiting = true; }));
        run.subs.push_back(lockstep::GameTimer::Timing().Subscribe([&](int) {
            ticks.push_back(engine::Time::moment());
            tickFrames.push_back(engine::Time::frameCount());
            if (isWaiting && shown < 0) shown = engine::Time::moment();
        }));
        run.app.RunUntil(2.0);
        ASSERT_EQ(run.log.front(), "1 initialize");
        ASSERT_FALSE(ticks.empty());
        EXPECT_NEAR(ticks[0] - initialized, 0.5, 1e-9);
        // The frame that reaches it: 0.5 s of frames after the initialize's own.
        EXPECT_EQ(tickFrames[0], 1 + static_cast<uint64_t>(std::ceil(0.5 / dt - 1e-6)));
        // The players show at the first tick after waiting: one second after initialize.
        EXPECT_NEAR(shown - initialized, 1.0, 1e-9);
    }
}

TEST(GameScene, TheCameraFramesEachStageOnItsBackgroundAndKeepsItFramedThroughAResize) {
    lockstep::StageData s = Straight(12);
    s.FirstDirections[3] = s.SecondDirections[3] = Direction::Right;
    s.BackgroundColor = {0.1f, 0.2f, 0.3f, 1};
    s.FirstCheckPoints = {{2, PlayerType::Second}};  // a game over at the second tick of play
    GameSceneRun run({s});
    auto onScreen = [](const char* when) {
        SCOPED_TRACE(when);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        int tiles = 0;
        for (auto* floor :
             engine::GameObject::Find("Stage")->GetComponentsInChildren<lockstep::FloorController>(
                 true)) {
            const glm::vec3 at = camera->WorldToViewportPoint(floor->transform().position());
            EXPECT_TRUE(at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1) << at.x << ", " << at.y;
            ++tiles;
        }
        EXPECT_EQ(tiles, 26);
    };
    run.app.RunUntil(1.1);
    onScreen("portrait");
    EXPECT_EQ(engine::Camera::main()->backgroundColor(), s.BackgroundColor);
    run.app.runtime().Service<engine::Screen>().SetSize(900, 1000);
    onScreen("nearly square");
    const glm::vec3 framed = engine::GameObject::Find("CommonCamera")->transform().position();
    run.TapAt(1.2);
    run.app.RunUntil(3.0);
    ASSERT_TRUE(run.Logged("151 over First"));
    EXPECT_EQ(engine::GameObject::Find("CommonCamera")->transform().position(), framed)
        << "the shake ends where the framing put the rig";
}

TEST(GameScene, TheTapPromptStandsOutOnItsStagesBackground) {
    const engine::Color white{1, 1, 1, 1};
    const struct {
        engine::Color background;
        engine::Color prompt;
    } cases[] = {
        {{0.996f, 0.929f, 0.914f, 1}, lockstep::TapToStart::DARK_INK},  // pale pastel
        {{0.078f, 0.165f, 0.129f, 1}, white},                           // deep green
        {{0.2f, 0.6f, 0.9f, 1}, lockstep::TapToStart::DARK_INK},        // bright sky blue
    };
    for (const auto& c : cases) {
        lockstep::StageData stage = Straight(4);
        stage.BackgroundColor = c.background;
        SCOPED_TRACE(testing::Message() << "background red " << c.background.r);
        GameSceneRun run({stage});
        run.app.RunUntil(0.5);
        auto* image = engine::GameObject::Find("TapToStart")->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(glm::vec3(image->color()), glm::vec3(c.prompt));
    }
}

// The play area is never wider than 9:16 (a landscape window letterboxes to it), so the
// shipped stages, the longest included, must fit there and on tall phones, tile corners and
// all.
TEST(GameScene, EveryShippedStageFitsOnScreenFromPortraitToATallPhone) {
    const auto shipped = lockstep::StageFileLoader::LoadFile(
        std::filesystem::path(LOCKSTEP_SOURCE_DIR) / "assets/stages.json");
    ASSERT_TRUE(shipped.ok()) << shipped.error;
    const glm::ivec2 screens[] = {{540, 960}, {540, 1170}, {360, 640}};
    for (int id = 0; id < shipped.stages.GetStageCount(); ++id) {
        for (glm::ivec2 size : screens) {
            SCOPED_TRACE(testing::Message() << "stage " << id << " on " << size.x << "x" << size.y);
            GameSceneRun run({*shipped.stages.GetStageData(id)});
            run.app.runtime().Service<engine::Screen>().SetSize(size.x, size.y);
            run.app.RunUntil(1.1);
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            for (auto* floor : engine::GameObject::Find("Stage")
                                   ->GetComponentsInChildren<lockstep::FloorController>(true)) {
                for (glm::vec3 corner : {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(0.5f, 0, 0.5f),
                                         glm::vec3(-0.5f, 0, 0.5f), glm::vec3(0.5f, 0, -0.5f)}) {
                    const glm::vec3 at =
                        camera->WorldToViewportPoint(floor->transform().position() + corner);
                    EXPECT_TRUE(at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1)
                        << at.x << ", " << at.y;
                }
            }
        }
    }
}
