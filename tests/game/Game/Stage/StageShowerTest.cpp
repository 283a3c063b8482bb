/*
 * Checks the timing of a stage's reveal by stepping a headless scene and reading tile positions,
 * sounds and raised Waiting events against the clock. The tests build a StageScene, attach their
 * logs and then call Initialize, the moment from which expected times count. The first samples
 * both lanes after each frame, for lanes of several lengths. The second runs to chosen moments
 * around 0.9 s, when the check points, hover check points and goals are to appear along with
 * Waiting.
 */
#include <cmath>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/Game/Stage/CheckPointController.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "game/Game/Stage/Goal/GoalController.h"
#include "game/Game/Stage/HoverCheckPointController.h"
#include "tests/game/Game/Stage/StageTestSupport.h"

namespace stagetest {
namespace {

using lockstep::FloorController;

// Equals StageScene's default frame length, so WAITING_AT - FRAME is the last frame before
// Waiting, the 53rd of 54.
constexpr double FRAME = 1.0 / 60;
constexpr double WAITING_AT = 0.9;

TEST(StageShower, TilesRisePairByPairSoTheLastSettlesAsWaitingBegins) {
    struct Case {
        int steps;
        std::vector<double> rises;  // seconds after initialize at which each pair starts
    };
    // The last pair starts at 0.30 s whatever the length, and pairs are 0.3 / (steps + 1) s apart:
    // 5 steps give 6 pairs 0.05 s apart, 1 step gives 2 pairs 0.15 s apart. These times fall on
    // whole 1/60 s frames, so sampling once a frame can meet the 1e-6 tolerance.
    const Case cases[] = {
        {5, {0.05, 0.10, 0.15, 0.20, 0.25, 0.30}},
        {1, {0.15, 0.30}},
        {2, {0.10, 0.20, 0.30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps");
        StageScene scene;
        // Both logs are declared after the scene, so they are destroyed before its app, and
        // subscribe before Initialize, so they hear what it sets off.
        SoundLog sounds;
        StateLog log;
        scene.Initialize(Straight(c.steps));
        const auto& gen = *scene.generator;

        // A tile starts its rise by dropping 1 below its place.
        std::vector<double> first(gen.FirstFloors().size(), -1);
        std::vector<double> second(gen.SecondFloors().size(), -1);
        const auto note = [&](const std::vector<engine::Handle<FloorController>>& tiles,
                              std::vector<double>& at) {
            for (size_t i = 0; i < tiles.size(); ++i) {
                // A settled tile is at -0.15 and a dropped one at -1.15, so -1.0 tells them apart.
                // The -1 in the list means not seen yet; a stored time is kept through the later
                // frames of the rise.
                if (at[i] < 0 && tiles[i]->transform().position().y < -1.0f) {
                    at[i] = StageScene::Now() - scene.initTime;
                }
            }
        };
        // The 1e-9 stops a clock that rounds to just under 0.9 from running a 55th frame.
        while (StageScene::Now() < scene.initTime + WAITING_AT - 1e-9) {
            scene.app.Step();
            note(gen.FirstFloors(), first);
            note(gen.SecondFloors(), second);
        }
        ASSERT_EQ(first.size(), c.rises.size());
        for (size_t i = 0; i < c.rises.size(); ++i) {
            EXPECT_NEAR(first[i], c.rises[i], 1e-6) << "first lane, tile " << i;
            EXPECT_NEAR(second[i], c.rises[i], 1e-6) << "second lane, tile " << i;
        }
        // One sound per pair, as it starts.
        const auto showFloor = sounds.Named("showFloor");
        ASSERT_EQ(showFloor.size(), c.rises.size());
        for (size_t i = 0; i < showFloor.size(); ++i) {
            EXPECT_NEAR(showFloor[i].time - scene.initTime, c.rises[i], 1e-6);
            EXPECT_FLOAT_EQ(showFloor[i].volume, 0.8f);
        }
        // Waiting and the settled tiles at 0.9 s.
        ASSERT_EQ(log.waitings.size(), 1u);
        EXPECT_NEAR(log.waitings[0] - scene.initTime, WAITING_AT, 1e-6);
        for (const auto* lane : {&gen.FirstFloors(), &gen.SecondFloors()}) {
            for (const auto& tile : *lane) {
                EXPECT_NEAR(tile->transform().position().y, -0.15f, EPS);
                ExpectColorNear(tile->GetComponent<engine::MeshRenderer>()->material().color(),
                                {1, 1, 1, 1});
            }
        }
    }
}

TEST(StageShower, OtherPiecesAppearWithWaitingWhichComesOncePerInitialize) {
    StageScene scene;
    StateLog log;
    StageData data = Straight(3);
    data.FirstCheckPoints = {{2, PlayerType::First}};
    data.SecondHoverCheckPoints = {{1, PlayerType::Second}};
    scene.Initialize(data);
    const auto& gen = *scene.generator;
    const auto* checkPoint = gen.CheckPoints()[0].Get();
    const auto* hover = gen.HoverCheckPoints()[0].Get();
    const auto alpha = [](const engine::Component& piece) {
        return piece.gameObject().GetComponentInChildren<engine::SpriteRenderer>()->color().a;
    };

    // One frame early the pieces must still be untouched, which pins their start to the Waiting
    // frame itself.
    scene.RunSinceInit(WAITING_AT - FRAME);
    EXPECT_EQ(GameStateHandler::Current(), GameState::Initialize);
    EXPECT_NEAR(checkPoint->transform().position().y, -0.15f, EPS) << "not shown yet";
    for (const auto& goal : gen.Goals()) EXPECT_FLOAT_EQ(goal->spriteRenderers[0]->color().a, 0);

    scene.RunSinceInit(WAITING_AT);
    EXPECT_EQ(GameStateHandler::Current(), GameState::Waiting);
    // 0.55 above the height of -0.15 it had one frame earlier.
    EXPECT_NEAR(checkPoint->transform().position().y, 0.4f, EPS) << "starts its drop";
    EXPECT_NEAR(hover->transform().position().y, -1.15f, EPS) << "starts its rise";
    for (const auto& goal : gen.Goals()) {
        for (const auto& sprite : goal->spriteRenderers) EXPECT_FLOAT_EQ(sprite->color().a, 1);
    }
    scene.RunSinceInit(WAITING_AT + 0.4);
    EXPECT_NEAR(alpha(*checkPoint), 1, EPS);
    EXPECT_NEAR(alpha(*hover), 1, EPS);

    // Runs far past the reveal, so a second Waiting would show up in the log.
    scene.RunSinceInit(5.0);
    ASSERT_EQ(log.waitings.size(), 1u);
    EXPECT_NEAR(log.waitings[0] - scene.initTime, WAITING_AT, 1e-6);
    EXPECT_EQ(GameStateHandler::Current(), GameState::Waiting);
}

}  // namespace
}  // namespace stagetest
