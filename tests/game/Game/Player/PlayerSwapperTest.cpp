/*
 * Taps the input and checks that the two lanes exchange player type and colour, with a swap sound
 * and a short-lived ring on each cube. A tap takes effect at once, so the checks directly after it
 * need no frame, while the rings need 12 frames to go. The helpers compare the swapper's static
 * lane record with the controllers, viewers and materials in the scene. The last test makes the
 * same tap in the states other than play and expects no trace of it.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Player/Effect/PlayerSwapEffect.h"
#include "game/Game/Player/PlayerController.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Player/PlayerViewer.h"
#include "tests/game/Game/Player/PlayerTestSupport.h"

using lockstep::GameStateHandler;
using lockstep::InputListener;
using lockstep::PlayerSwapEffect;
using lockstep::PlayerSwapper;
using lockstep::PlayerType;
using playertest::ExpectColorEq;
using playertest::ExpectVecNear;
using playertest::FIRST_COLOR;
using playertest::PlayerScene;
using playertest::SECOND_COLOR;

namespace {

// Searches the player's children, inactive ones included, so an empty result means that no ring is
// left under the cube, not merely that it is hidden.
std::vector<PlayerSwapEffect*> RingsOn(const PlayerScene& scene, size_t lane) {
    return scene.Player(lane).gameObject().GetComponentsInChildren<PlayerSwapEffect>(true);
}

// Lane i carries the type and colour of `onFirst` (lane 0) or its other (lane 1), everywhere.
void ExpectAssignment(const PlayerScene& scene, PlayerType onFirst) {
    // Deriving the second entry with Other keeps the two lanes opposite: with Second on lane 0,
    // lane 1 must be First and carry FIRST_COLOR.
    const PlayerType types[] = {onFirst, lockstep::Other(onFirst)};
    EXPECT_EQ(PlayerSwapper::FirstLanePlayer, types[0]);
    EXPECT_EQ(PlayerSwapper::SecondLanePlayer, types[1]);
    for (size_t lane = 0; lane < 2; ++lane) {
        SCOPED_TRACE(lane);
        const engine::Color color = types[lane] == PlayerType::First ? FIRST_COLOR : SECOND_COLOR;
        EXPECT_EQ(scene.Player(lane).GetPlayerType(), types[lane]);
        ExpectColorEq(scene.Viewer(lane).PlayerColor, color);
        ExpectColorEq(scene.Model(lane).material().color(), color);
    }
}

}  // namespace

TEST(PlayerSwapper, OneTapExchangesColourAndIdentityWithRingsOfTheFormerColour) {
    PlayerScene scene;
    scene.StartPlay();
    // Ten frames into the beat the cubes are on their way, so the ring positions below are
    // compared with where the cubes are now and not with a tile.
    scene.Steps(10);
    const glm::vec3 cubes[] = {scene.Root(0).position(), scene.Root(1).position()};
    scene.sounds.Clear();
    InputListener::DebugTap();

    ExpectAssignment(scene, PlayerType::Second);
    EXPECT_EQ(scene.sounds.Count("swap", 1.0f), 1);
    // After the tap lane 0 shows SECOND_COLOR, but its ring keeps FIRST_COLOR, the colour it has
    // just lost.
    const engine::Color former[] = {FIRST_COLOR, SECOND_COLOR};
    for (size_t lane = 0; lane < 2; ++lane) {
        SCOPED_TRACE(lane);
        const std::vector<PlayerSwapEffect*> rings = RingsOn(scene, lane);
        // An assertion, because the lines below index the first ring.
        ASSERT_EQ(rings.size(), 1u);
        ExpectVecNear(rings[0]->transform().position(), cubes[lane]);
        ExpectVecNear(rings[0]->transform().forward(), {0, -1, 0});  // flat on the ground
        const auto sprites =
            rings[0]->gameObject().GetComponentsInChildren<engine::SpriteRenderer>();
        ASSERT_EQ(sprites.size(), 2u);
        for (const engine::SpriteRenderer* sprite : sprites) {
            ExpectColorEq(sprite->color(), former[lane]);
        }
    }

    scene.Steps(11);
    EXPECT_EQ(RingsOn(scene, 0).size(), 1u) << "the ring rides along with the cube";
    // Multiplying by (1, 0, 1) drops the height, so the ring must match the cube in x and z while
    // y is left out.
    ExpectVecNear(RingsOn(scene, 0)[0]->transform().position() * glm::vec3(1, 0, 1),
                  scene.Root(0).position() * glm::vec3(1, 0, 1));
    // 11 frames are 0.183 s and leave the ring alive; the 12th reaches 12 / 60 = 0.2 s and removes
    // it.
    scene.Steps(1);  // 0.2 s
    EXPECT_TRUE(RingsOn(scene, 0).empty());
    EXPECT_TRUE(RingsOn(scene, 1).empty());
    ExpectAssignment(scene, PlayerType::Second);
}

TEST(PlayerSwapper, TwoTapsRestoreTheAssignmentAndStackFourRings) {
    PlayerScene scene;
    scene.StartPlay();
    scene.sounds.Clear();
    InputListener::DebugTap();
    // No frame runs between the taps, so the second swap has to undo the first while the first
    // pair of rings still exists: two lanes times two taps give four.
    InputListener::DebugTap();
    ExpectAssignment(scene, PlayerType::First);
    EXPECT_EQ(RingsOn(scene, 0).size() + RingsOn(scene, 1).size(), 4u);
    // The second ring on each cube shows the colour the second tap took away.
    ExpectColorEq(RingsOn(scene, 0)[1]
                      ->gameObject()
                      .GetComponentInChildren<engine::SpriteRenderer>()
                      ->color(),
                  SECOND_COLOR);
    EXPECT_EQ(scene.sounds.Count("swap", 1.0f), 2);
    scene.Steps(12);
    EXPECT_EQ(RingsOn(scene, 0).size() + RingsOn(scene, 1).size(), 0u);
}

TEST(PlayerSwapper, TapsOutsidePlayChangeNothing) {
    struct Case {
        const char* state;
        std::function<void()> enter;
    };
    // The scene's constructor has already loaded and initialized a stage, so the first row has
    // nothing to enter.
    const Case cases[] = {
        {"initialize", [] {}},
        {"waiting", [] { GameStateHandler::OnWaiting(); }},
        {"pause",
         [] {
             GameStateHandler::OnWaiting();
             GameStateHandler::OnPause();
         }},
        {"clear",
         [] {
             GameStateHandler::OnPlay();
             GameStateHandler::OnClear();
         }},
        {"game over",
         [] {
             GameStateHandler::OnPlay();
             GameStateHandler::OnGameOver(lockstep::Lane::Second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new scene for each row keeps a state such as game over from leaking into the next, and
        // it must exist before enter raises its events.
        PlayerScene scene;
        c.enter();
        scene.sounds.Clear();
        InputListener::DebugTap();
        ExpectAssignment(scene, PlayerType::First);
        EXPECT_TRUE(RingsOn(scene, 0).empty());
        EXPECT_TRUE(RingsOn(scene, 1).empty());
        EXPECT_EQ(scene.sounds.Count("swap", 1.0f), 0);
    }
}
