/*
 * Checks how a player moves, first as a function of the phase within one tick and then over whole
 * ticks. PlayerJumper and PlayerMover are given phases directly on bare objects, so height,
 * squash, step and roll can be compared with worked values. The later tests use a full
 * PlayerScene, where the clock supplies the phase and the game state decides whether the players
 * hop in place, step or freeze.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Game/Common/DirectionManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/PlayerJumper.h"
#include "game/Game/Player/PlayerMover.h"
#include "tests/game/Game/Player/PlayerTestSupport.h"

using engine::GameObject;
using lockstep::Direction;
using lockstep::GameStateHandler;
using lockstep::PlayerJumper;
using lockstep::PlayerMover;
using playertest::ExpectVecNear;
using playertest::PlayerScene;

namespace {

// The scale at phase 0 and 1, on the ground: a third wider and a quarter lower than full size.
const glm::vec3 PRESSED{4.0f / 3.0f, 0.75f, 4.0f / 3.0f};
const glm::vec3 FULL{1.0f, 1.0f, 1.0f};
// At t = 0.1 and 0.9, sin(0.1π) / 0.75 of the way from pressed to full size.
const glm::vec3 TAKE_OFF{1.1959924f, 0.8530057f, 1.1959924f};

// The model's world up: it starts straight up and tips toward the step as it rolls.
glm::vec3 TippedUp(Direction d, float degrees) {
    const float r = glm::radians(degrees);
    return std::cos(r) * glm::vec3(0, 1, 0) +
           std::sin(r) * lockstep::DirectionManager::GetVector3(d);
}

// Drops the height, which the hop keeps changing, so that only the place on the tiles is compared.
glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

TEST(PlayerJumper, HopAndSquashFollowThePhase) {
    engine::HeadlessApp app;
    GameObject& root = GameObject::Create("Player");
    // The y of 2 set here becomes the ground height of the hop, which rises 1 above it.
    root.transform().SetPosition({4, 2, -1});
    auto& jumper = root.AddComponent<PlayerJumper>();
    jumper.Initialize(lockstep::PlayerType::Second);
    EXPECT_FLOAT_EQ(root.transform().position().y, 3.0f) << "a new player waits at the top";

    struct Case {
        float t;
        float y;
        glm::vec3 scale;
    };
    // The arc runs from phase 0.1 to 0.9 as a half sine: at 0.3 it is a quarter through, and
    // sin(45°) is the root of 0.5. The squash has its own curve: at 0.1 it is 0.412 of the way, so
    // the width is 4/3 - 0.412/3 = 1.196. At 0.3 that ratio is over 1 and is held at full size.
    const Case cases[] = {
        {0.0f, 2.0f, PRESSED},
        {0.1f, 2.0f, TAKE_OFF},
        {0.3f, 2.0f + std::sqrt(0.5f), FULL},  // a quarter of the arc, already full size
        {0.5f, 3.0f, FULL},
        {0.9f, 2.0f, TAKE_OFF},
        {1.0f, 2.0f, PRESSED},
        {1.25f, 2.0f, PRESSED},  // a late phase stays on the ground
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(jumper.CalcPosY(c.t), c.y, 1e-5f);
        jumper.SetScale(c.t);
        ExpectVecNear(root.transform().localScale(), c.scale, 1e-5f);
    }
    ExpectVecNear(root.transform().position(), {4, 3, -1}, 1e-6f);  // the functions pose nothing
}

TEST(PlayerMover, StepAndRollFollowThePhaseWithCorners) {
    engine::HeadlessApp app;
    GameObject& root = GameObject::Create("Player");
    root.transform().SetPosition({1, 0.7f, 2});
    // The step moves the root and the roll turns this child, so the two can be read separately.
    GameObject& model = root.AddChild("Model");
    model.transform().SetLocalPosition({0, 0.5f, 0});
    auto& mover = root.AddComponent<PlayerMover>();
    mover.modelTrans = &model.transform();
    // The second direction is not used here: setting a phase past 1 holds the end of the current
    // step and does not begin the next.
    mover.Initialize({Direction::Forward, Direction::Left});

    struct Case {
        float t;
        float z;
        float roll;
    };
    // The step runs evenly from phase 0.1 to 0.9, so at 0.35 it has covered 0.25 / 0.8 = 0.3125 of
    // the tile. The roll is packed into the middle, from 0 degrees at 0.35 to 90 at 0.65.
    const Case cases[] = {
        {0.0f, 2.0f, 0},      {0.1f, 2.0f, 0},  {0.35f, 2.3125f, 0}, {0.5f, 2.5f, 45},
        {0.65f, 2.6875f, 90}, {0.9f, 3.0f, 90}, {1.0f, 3.0f, 90},    {1.7f, 3.0f, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        mover.SetPosition(c.t);
        ExpectVecNear(root.transform().position(), {1, 0.7f, c.z});  // y belongs to the hop
        ExpectVecNear(model.transform().up(), TippedUp(Direction::Forward, c.roll));
    }
}

TEST(PlayerMover, EachDirectionEndsOneTileOnWithAQuarterTurn) {
    engine::HeadlessApp app;
    struct Case {
        Direction direction;
        glm::vec3 euler;
    };
    const Case cases[] = {{Direction::Forward, {90, 0, 0}},
                          {Direction::Back, {-90, 0, 0}},
                          {Direction::Right, {0, 0, -90}},
                          {Direction::Left, {0, 0, 90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        GameObject& root = GameObject::Create("Player");
        root.transform().SetPosition({-2, 0, 5});
        GameObject& model = root.AddChild("Model");
        auto& mover = root.AddComponent<PlayerMover>();
        mover.modelTrans = &model.transform();
        mover.Initialize({c.direction});
        mover.SetPosition(1.0f);
        ExpectVecNear(root.transform().position(),
                      glm::vec3(-2, 0, 5) + lockstep::DirectionManager::GetVector3(c.direction));
        const glm::quat expected = engine::Transform::FromEuler(c.euler);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(model.transform().rotation(), expected)), 1.0f, 1e-5f);
        ExpectVecNear(model.transform().up(), TippedUp(c.direction, 90));
    }
}

TEST(PlayerMover, LaneOfNDirectionsMakesExactlyNStepsThenStops) {
    // The lanes differ in length, three steps against five, to show that each one stops at its own
    // end.
    PlayerScene scene(playertest::MakeStage(
        {Direction::Forward, Direction::Right, Direction::Right},
        {Direction::Back, Direction::Back, Direction::Left, Direction::Left, Direction::Forward}));
    GameStateHandler::OnWaiting();
    // Before the first waiting tick the player is held at its start height, so any other height
    // later means it is hopping.
    const float restingY = scene.Root(0).position().y;
    scene.Steps(20);
    ExpectVecNear(Flat(scene.Root(0).position()), {0, 0, 0});
    EXPECT_NE(scene.Root(0).position().y, restingY) << "it hops in place while waiting";

    scene.StartPlay();  // this tick still finds everyone waiting
    ExpectVecNear(Flat(scene.Root(0).position()), {0, 0, 0});
    scene.Steps(15);  // phase 0.5: halfway
    ExpectVecNear(Flat(scene.Root(0).position()), {0, 0, 0.5f}, 1e-3f);

    // Where each lane stands at the ticks that follow: on a tile, until its path runs out.
    const glm::vec3 s = playertest::SECOND_LANE_START;
    // Entry 0 is the first tick after play began. The first lane reaches its end at entry 2 and
    // must hold it for four more ticks while the second lane is still walking.
    const std::vector<glm::vec3> first = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {2, 0, 1},
                                          {2, 0, 1}, {2, 0, 1}, {2, 0, 1}};
    const std::vector<glm::vec3> second = {s + glm::vec3(0, 0, -1),  s + glm::vec3(0, 0, -2),
                                           s + glm::vec3(-1, 0, -2), s + glm::vec3(-2, 0, -2),
                                           s + glm::vec3(-2, 0, -1), s + glm::vec3(-2, 0, -1),
                                           s + glm::vec3(-2, 0, -1)};
    for (size_t tick = 0; tick < first.size(); ++tick) {
        SCOPED_TRACE(tick + 1);
        scene.StepToTick();
        ExpectVecNear(Flat(scene.Root(0).position()), first[tick], 1e-4f);
        ExpectVecNear(Flat(scene.Root(1).position()), second[tick], 1e-4f);
    }
    // Stops halfway through a tick, where an extra step would show as half a tile even if it were
    // undone by the next tick.
    scene.Steps(15);
    ExpectVecNear(Flat(scene.Root(0).position()), first.back(), 1e-4f);  // no step after the end
    EXPECT_TRUE(scene.Player(0).mover->IsEnded());
    EXPECT_TRUE(scene.Player(1).mover->IsEnded());
}

TEST(PlayerMover, LeavingPlayMidStepFreezesThePose) {
    struct Case {
        const char* name;
        void (*leave)();
    };
    const Case cases[] = {
        {"game over", [] { GameStateHandler::OnGameOver(lockstep::Lane::Second); }},
        {"pause", [] { GameStateHandler::OnPause(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerScene scene;
        scene.StartPlay();
        // A tick is 30 frames, so the phase is 14/30 = 0.467 and the step has covered 0.367 / 0.8
        // = 0.458 of the tile, inside the bounds checked below.
        scene.Steps(14);  // just before the half tick: nearly halfway, nearly 45°
        // These three are copies, so they keep the pose of this moment while the scene runs on.
        const glm::vec3 position = scene.Root(0).position();
        const glm::vec3 scale = scene.Root(0).localScale();
        const glm::quat roll = scene.Player(0).mover->modelTrans->rotation();
        EXPECT_GT(position.z, 0.4f);
        EXPECT_LT(position.z, 0.5f);
        c.leave();
        // One and a half ticks, so the freeze has to hold across a tick boundary as well as within
        // the current step.
        scene.Steps(45);  // past the next tick
        ExpectVecNear(scene.Root(0).position(), position, 1e-6f);
        ExpectVecNear(scene.Root(0).localScale(), scale, 1e-6f);
        EXPECT_NEAR(std::abs(glm::dot(scene.Player(0).mover->modelTrans->rotation(), roll)), 1.0f,
                    1e-6f);
    }
}
