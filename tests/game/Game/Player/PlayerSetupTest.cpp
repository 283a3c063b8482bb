/*
 * Checks the life of the two players around their movement: creation on their lanes, appearing,
 * shattering, being replaced on a retry and leaving after a clear. Most tests raise a state
 * through GameStateHandler, step the scene a counted number of frames and look at models, sounds
 * and spawned effects. The last two call PlayerViewer directly. Frame counts matter throughout,
 * with a tick every 30 frames and 60 frames to the second.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Player/Effect/PlayerDeadEffect.h"
#include "game/Game/Player/Effect/PlayerShowEffect.h"
#include "game/Game/Player/PlayerController.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Player/PlayerViewer.h"
#include "tests/game/Game/Player/PlayerTestSupport.h"

using lockstep::GameStateHandler;
using lockstep::Lane;
using lockstep::PlayerSwapper;
using lockstep::PlayerType;
using playertest::ExpectColorEq;
using playertest::ExpectVecNear;
using playertest::FindAll;
using playertest::PlayerScene;

namespace {

// Looks below this player only, so an effect that landed on the other one is not counted.
int DeadEffectsOn(const lockstep::PlayerController& player) {
    return static_cast<int>(
        player.gameObject().GetComponentsInChildren<lockstep::PlayerDeadEffect>(true).size());
}

}  // namespace

TEST(PlayerSetup, InitializeBuildsTwoHiddenPlayersOnTheirLanes) {
    PlayerScene scene;
    ASSERT_EQ(scene.generator->transform().childCount(), 2u);
    const glm::vec3 starts[] = {{0, 0, 0}, playertest::SECOND_LANE_START};
    const engine::Color colors[] = {playertest::FIRST_COLOR, playertest::SECOND_COLOR};
    // The lane index doubles as the PlayerType value, since a new stage puts First on lane 0 and
    // Second on lane 1.
    for (size_t lane = 0; lane < 2; ++lane) {
        SCOPED_TRACE(lane);
        EXPECT_FALSE(scene.Model(lane).enabled());
        EXPECT_EQ(scene.Player(lane).GetPlayerType(), static_cast<PlayerType>(lane));
        ExpectColorEq(scene.Viewer(lane).PlayerColor, colors[lane]);
        ExpectColorEq(scene.Model(lane).material().color(), colors[lane]);
        // Placed at its start, held at the top of its hop until the clock moves it.
        ExpectVecNear(scene.Root(lane).position(), starts[lane] + glm::vec3(0, 1, 0));
    }
    EXPECT_EQ(PlayerSwapper::FirstLanePlayer, PlayerType::First);
    EXPECT_EQ(PlayerSwapper::SecondLanePlayer, PlayerType::Second);
}

TEST(PlayerSetup, PlayersAppearAtTheFirstTickAfterWaiting) {
    PlayerScene scene;
    // Waiting is raised off the beat on purpose. The tick still comes at frame 30, not 30 frames
    // after the raise, so 5 + 24 = 29 frames leave the players hidden.
    scene.Steps(5);
    GameStateHandler::OnWaiting();
    scene.Steps(24);  // one frame short of the tick
    EXPECT_FALSE(scene.Model(0).enabled());
    EXPECT_EQ(scene.sounds.Count("showPlayer", 1.0f), 0);
    EXPECT_TRUE(FindAll<lockstep::PlayerShowEffect>().empty());

    scene.StepToTick();
    EXPECT_EQ(engine::Time::frameCount(), 30u);
    EXPECT_TRUE(scene.Model(0).enabled());
    EXPECT_TRUE(scene.Model(1).enabled());
    EXPECT_EQ(scene.sounds.Count("showPlayer", 1.0f), 2) << "each player plays it";
    const std::vector<lockstep::PlayerShowEffect*> bursts = FindAll<lockstep::PlayerShowEffect>();
    ASSERT_EQ(bursts.size(), 2u);
    for (size_t lane = 0; lane < 2; ++lane) {
        SCOPED_TRACE(lane);
        const engine::Transform& burst = bursts[lane]->transform();
        EXPECT_EQ(burst.parent(), nullptr) << "left behind where the cube appeared";
        ExpectVecNear(burst.position(), scene.Root(lane).position());
        ExpectVecNear(burst.forward(), {0, -1, 0});  // lying flat on the ground
    }

    scene.StepToTick();
    EXPECT_EQ(scene.sounds.Count("showPlayer", 1.0f), 2) << "only the first tick counts";

    // A pause hides at once; waiting again shows them again at the next tick.
    GameStateHandler::OnPause();
    // No step in between: the models are hidden before OnPause returns.
    EXPECT_FALSE(scene.Model(0).enabled());
    EXPECT_FALSE(scene.Model(1).enabled());
    GameStateHandler::OnWaiting();
    scene.StepToTick();
    EXPECT_TRUE(scene.Model(0).enabled());
    EXPECT_TRUE(scene.Model(1).enabled());
    // Two sounds from the first showing and two from this one, so a pause makes the next waiting
    // tick count as a first one again.
    EXPECT_EQ(scene.sounds.Count("showPlayer", 1.0f), 4);
}

TEST(PlayerSetup, GameOverShattersTheObjectOnTheFailingLane) {
    struct Case {
        Lane lane;
        int taps;
    };
    const Case cases[] = {
        {Lane::First, 0}, {Lane::First, 1}, {Lane::Second, 1}, {Lane::Second, 2}, {Lane::First, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "lane " << static_cast<int>(c.lane) << ", taps " << c.taps);
        PlayerScene scene;
        scene.StartPlay();
        scene.Steps(15);  // mid-hop
        // Each tap swaps which player type a lane counts as, here between take-off and landing.
        for (int i = 0; i < c.taps; ++i) lockstep::InputListener::DebugTap();
        // The object is picked by its lane alone, so the number of taps must not change which one
        // shatters.
        const size_t failing = static_cast<size_t>(c.lane);
        const size_t other = 1 - failing;
        // Taken before the game over, as the effect must appear relative to where the player was
        // at that moment.
        const glm::vec3 cube = scene.Root(failing).position();
        GameStateHandler::OnGameOver(c.lane);

        EXPECT_EQ(DeadEffectsOn(scene.Player(failing)), 1);
        EXPECT_EQ(DeadEffectsOn(scene.Player(other)), 0);
        EXPECT_FALSE(scene.Model(failing).enabled());
        EXPECT_TRUE(scene.Model(other).enabled());
        const auto* effect =
            scene.Player(failing).gameObject().GetComponentInChildren<lockstep::PlayerDeadEffect>();
        ExpectVecNear(effect->transform().position(), cube + glm::vec3(0, 1, 0));

        // The surviving player stays visible for 107 frames and is hidden on the 108th, which is
        // 1.8 s at 60 frames a second. Checking both sides fixes the delay to the frame.
        scene.Steps(107);
        EXPECT_TRUE(scene.Model(other).enabled());
        scene.Steps(1);  // 1.8 s after the game over
        EXPECT_FALSE(scene.Model(other).enabled());
        EXPECT_FALSE(scene.Model(failing).enabled());
        EXPECT_EQ(DeadEffectsOn(scene.Player(other)), 0);
    }
}

TEST(PlayerSetup, ReinitializingLeavesOnlyTheNewPairOnceTheFrameEnds) {
    PlayerScene scene;
    scene.StartPlay();
    // Leaves the lanes swapped, so the checks after the retry show that the swap is reset and not
    // carried over.
    lockstep::InputListener::DebugTap();
    ASSERT_EQ(PlayerSwapper::FirstLanePlayer, PlayerType::Second);
    // Handles, because these are read after the objects are destroyed.
    const engine::Handle<lockstep::PlayerController> old[] = {&scene.Player(0), &scene.Player(1)};

    scene.Initialize();  // a retry
    // Two old and two new. Destruction waits for the end of the frame, so both pairs exist side by
    // side until the next Step.
    EXPECT_EQ(scene.generator->transform().childCount(), 4u) << "the old pair goes at frame end";
    EXPECT_EQ(PlayerSwapper::FirstLanePlayer, PlayerType::First);
    EXPECT_EQ(PlayerSwapper::SecondLanePlayer, PlayerType::Second);
    scene.app.Step();
    ASSERT_EQ(scene.generator->transform().childCount(), 2u);
    EXPECT_FALSE(old[0]);
    EXPECT_FALSE(old[1]);
    EXPECT_EQ(scene.Player(0).GetPlayerType(), PlayerType::First);
    ExpectColorEq(scene.Viewer(0).PlayerColor, playertest::FIRST_COLOR);

    // Only the new pair answers the state events.
    scene.sounds.Clear();
    GameStateHandler::OnWaiting();
    scene.StepToTick();
    // If the old pair were still subscribed, the count would be 4.
    EXPECT_EQ(scene.sounds.Count("showPlayer", 1.0f), 2);
}

TEST(PlayerView, ClearRisesSpinsThenShootsUpAndDeactivates) {
    PlayerScene scene;
    scene.StartPlay();
    scene.StepToTick();  // on the ground, pressed
    engine::Transform& root = scene.Root(0);
    // Heights below are measured from here, so the numbers are the distance risen since the clear.
    const float y0 = root.position().y;
    const glm::vec3 start = root.position();
    GameStateHandler::OnClear();
    EXPECT_EQ(scene.sounds.Count("clearPlayerRotate", 0.3f), 2);

    // Steps add up from the clear: this is frame 16, and the later checks fall on frames 32, 36,
    // 44 and 48.
    scene.Steps(16);  // halfway through the rise: turned about the vertical only
    ExpectVecNear(root.up(), {0, 1, 0});
    // A forward z of 1 means facing the starting way, so a value below 0.5 shows the turn is well
    // under way.
    EXPECT_LT(root.forward().z, 0.5f) << "turning";
    scene.Steps(16);  // 0.53 s: risen by 2, stretched, one full turn
    EXPECT_NEAR(root.position().y, y0 + 2.0f, 1e-4f);
    ExpectVecNear(root.localScale(), {0.4f, 2, 0.4f});
    ExpectVecNear(root.forward(), {0, 0, 1});
    scene.Steps(4);  // 0.6 s: the pause in between
    EXPECT_NEAR(root.position().y, y0 + 2.0f, 1e-4f);
    ExpectVecNear(root.localScale(), {0.4f, 2, 0.4f});
    EXPECT_TRUE(root.gameObject().activeSelf());
    // The second rise adds 4 to the first 2. It ends before the shrink does, so the width must
    // still be above zero here.
    scene.Steps(8);  // 0.733 s: the shoot up is over, the shrink not yet
    EXPECT_NEAR(root.position().y, y0 + 6.0f, 1e-4f);
    EXPECT_GT(root.localScale().x, 0.0f);
    scene.Steps(4);  // 0.8 s
    EXPECT_FALSE(root.gameObject().activeSelf());
    // Only the width and depth shrink away; the stretched height of 2 stays.
    ExpectVecNear(root.localScale(), {0, 2, 0});
    EXPECT_NEAR(root.position().x, start.x, 1e-5f) << "only the tweens moved it";
    EXPECT_NEAR(root.position().z, start.z, 1e-5f);
}

TEST(PlayerView, ClearCallbackRunsBeforeTheDeactivation) {
    PlayerScene scene;
    lockstep::PlayerViewer& viewer = scene.Viewer(0);
    bool activeInCallback = false;
    int calls = 0;
    // Called on the viewer itself, with no state change, so just this one player plays its clear.
    // The callback notes whether the object is still active at the moment it runs.
    viewer.OnClear([&] {
        ++calls;
        activeInCallback = viewer.gameObject().activeSelf();
    });
    // The whole clear takes 48 frames, or 0.8 s. The callback must not come at 47, and at 48 it
    // must come once, ahead of the switch-off in the same frame.
    scene.Steps(47);
    EXPECT_EQ(calls, 0);
    scene.Steps(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(activeInCallback);
    EXPECT_FALSE(viewer.gameObject().activeSelf());
}

TEST(PlayerView, ShowUsesTheColourSetWhileHidden) {
    PlayerScene scene;
    lockstep::PlayerViewer& viewer = scene.Viewer(1);
    const engine::Color green{0.2f, 0.9f, 0.3f, 1.0f};
    // Stored at once although the model is disabled, and setting it must not make the model
    // visible.
    viewer.SetColor(green);
    ExpectColorEq(viewer.PlayerColor, green);
    EXPECT_FALSE(scene.Model(1).enabled());
    viewer.Show();
    viewer.Show();  // every show spawns its own burst
    // Searched without a step, so both bursts have to exist as soon as Show returns.
    const auto bursts = FindAll<lockstep::PlayerShowEffect>();
    ASSERT_EQ(bursts.size(), 2u);
    const auto* sprite = bursts[0]->GetComponent<engine::SpriteRenderer>();
    ExpectColorEq(sprite->color(), green);
}
