/*
 * Plays whole stages on a headless app and compares what was announced, and when, with hand-worked
 * results. A table of courses drives the first test: each stage is built and played, taps swap the
 * lanes at set times, and the logged game overs, clears and sounds are then matched in order. The
 * other two tests follow the tiles, one through a cleared stage by probing each half tick, one
 * through a lost stage by looking at where the pieces end up.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Stage/CheckPointController.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "game/Game/Stage/Goal/GoalController.h"
#include "game/Game/Stage/HoverCheckPointController.h"
#include "tests/game/Game/Stage/StageTestSupport.h"

namespace stagetest {
namespace {

using lockstep::FloorController;

// One sound request. The defaulted comparison lets whole lists be matched at once, so order,
// repeats and volume all count.
struct Sound {
    std::string name;
    float volume;
    bool operator==(const Sound&) const = default;
};

// One row of the table: a stage, the taps made on it and everything that should be announced. An
// empty list means that none may occur, not that it goes unchecked.
struct Course {
    const char* name;
    StageData stage;
    // Each time is counted from the start of play, not from the tap before, so the list has to
    // ascend.
    std::vector<double> taps;  // seconds after the tick that started play
    // Lanes and times (after that tick) of the game overs, in order.
    std::vector<std::pair<Lane, double>> gameOvers;
    std::vector<double> clears;
    std::vector<Sound> sounds;  // besides the reveal's
};

// Works on its own copy and returns it, so a stage can be built and adjusted inside one
// initializer.
StageData With(StageData data, std::function<void(StageData&)> edit) {
    edit(data);
    return data;
}

// A tick is 0.5 s, so a check point or goal with index n is judged n * 0.5 s after play starts,
// and a hover check point half a tick sooner: index 3 at 1.25 s. Until a tap, the first lane holds
// the First player and the second lane the Second; each tap swaps them.
std::vector<Course> Courses() {
    using P = PlayerType;
    const Sound checkPoint{"checkPoint", 1.0f};
    const Sound hover{"hoverCheckPoint", 0.5f};
    return {
        {"a check point wanting the other player fails without a tap",
         With(Straight(4),
              [](StageData& d) {
                  d.FirstCheckPoints = {{2, P::Second}};
              }),
         {},
         {{Lane::First, 1.0}},
         {},
         {}},
        {"one tap before it satisfies it, and the goals then want the swapped players",
         With(Straight(4, P::Second),
              [](StageData& d) {
                  // The tap at 0.6 falls between count 1 at 0.5 s and the judging at 1.0 s. The
                  // lanes then stay swapped, so the first lane's goal has to want Second for the
                  // stage to clear.
                  d.FirstCheckPoints = {{2, P::Second}};
              }),
         {0.6},
         {},
         {2.0},
         {checkPoint}},
        {"a wrong first lane and a right second lane at one tick both fail, first lane first",
         With(Straight(4),
              [](StageData& d) {
                  d.FirstCheckPoints = {{3, P::Second}};
                  // This one has the right player and would pass alone. It fails because the first
                  // lane's wrong answer at the same tick is dealt with before it.
                  d.SecondCheckPoints = {{3, P::Second}};
              }),
         {},
         {{Lane::First, 1.5}, {Lane::Second, 1.5}},
         {},
         {}},
        {"two right check points at one tick both burst",
         With(Straight(4),
              [](StageData& d) {
                  d.FirstCheckPoints = {{3, P::First}};
                  d.SecondCheckPoints = {{3, P::Second}};
              }),
         {},
         {},
         {2.0},
         {checkPoint, checkPoint}},
        {"a hover check point is judged at the first half tick of play",
         With(Straight(4),
              [](StageData& d) {
                  // Index 1 is judged at 0.5 - 0.25 = 0.25 s, before the first full tick of play,
                  // which leaves very little time for a tap.
                  d.FirstHoverCheckPoints = {{1, P::Second}};
              }),
         {},
         {{Lane::First, 0.25}},
         {},
         {}},
        {"a tap just after play starts satisfies that hover check point",
         With(Straight(4, P::Second),
              [](StageData& d) {
                  d.FirstHoverCheckPoints = {{1, P::Second}};
              }),
         {0.1},
         {},
         {2.0},
         {hover}},
        {"three taps thread a check point, a hover check point and the goals",
         With(Straight(4, P::Second),
              [](StageData& d) {
                  // The tap at 0.6 puts Second on the first lane for the check point at 1.0. The
                  // tap at 1.1 puts Second back on the second lane for the hover piece at 1.25.
                  // The tap at 1.4 swaps once more, for the goals at 2.0.
                  d.FirstCheckPoints = {{2, P::Second}};
                  d.SecondHoverCheckPoints = {{3, P::Second}};
              }),
         {0.6, 1.1, 1.4},
         {},
         {2.0},
         {checkPoint, hover}},
        {"two taps between judged moments cancel",
         With(Straight(4),
              [](StageData& d) {
                  // Both taps land between 0.5 and 1.0 s, so the lanes are back as they were when
                  // the piece is judged.
                  d.FirstCheckPoints = {{2, P::Second}};
              }),
         {0.6, 0.7},
         {{Lane::First, 1.0}},
         {},
         {}},
        {"after a wrong answer no later piece is judged",
         With(Straight(4),
              [](StageData& d) {
                  d.FirstCheckPoints = {{2, P::Second}};
                  // This piece at 1.5 s and the hover piece at 1.75 s want the wrong player too,
                  // so judging either would add a game over to the single one expected.
                  d.SecondCheckPoints = {{3, P::First}};
                  d.SecondHoverCheckPoints = {{4, P::First}};
              }),
         {},
         {{Lane::First, 1.0}},
         {},
         {}},
        {"the right players at the goals clear once", Straight(3), {}, {}, {1.5}, {}},
        {"a tap sends both goals to game over, first lane first",
         Straight(3),
         {0.6},
         {{Lane::First, 1.5}, {Lane::Second, 1.5}},
         {},
         {}},
        {"a failed check point at the goals' tick fails both goals after it",
         With(Straight(3),
              [](StageData& d) {
                  // Index 3 is also the last step of this stage. The goals want the right players,
                  // yet they fail after the check point, so the first lane is reported twice: for
                  // its check point and for its goal.
                  d.FirstCheckPoints = {{3, P::Second}};
              }),
         {},
         {{Lane::First, 1.5}, {Lane::First, 1.5}, {Lane::Second, 1.5}},
         {},
         {}},
    };
}

TEST(StageCourse, EveryPieceJudgesItselfAtItsOwnTick) {
    for (const Course& c : Courses()) {
        SCOPED_TRACE(c.name);
        StageScene scene;
        // Both logs exist before the stage is built, so the sounds of the reveal are caught as
        // well and have to be filtered out below.
        SoundLog sounds;
        StateLog log;
        scene.InitializeAndPlay(c.stage);
        ASSERT_EQ(GameStateHandler::Current(), GameState::Play);
        for (double tap : c.taps) {
            scene.RunSincePlay(tap);
            SwapLanes();
        }
        const double steps = static_cast<double>(c.stage.FirstDirections.size());
        // The goals are judged at steps * TICK; the extra 0.3 s gives a repeated clear or a late
        // game over time to show up. Four steps run to 2.3 s.
        scene.RunSincePlay(steps * TICK + 0.3);

        std::vector<std::pair<Lane, double>> gameOvers;
        for (const auto& g : log.gameOvers) gameOvers.emplace_back(g.lane, g.time - scene.playTime);
        // The sizes must match before the loop uses one index for both lists.
        ASSERT_EQ(gameOvers.size(), c.gameOvers.size());
        for (size_t i = 0; i < gameOvers.size(); ++i) {
            EXPECT_EQ(gameOvers[i].first, c.gameOvers[i].first) << "game over " << i;
            EXPECT_NEAR(gameOvers[i].second, c.gameOvers[i].second, 1e-6) << "game over " << i;
        }
        ASSERT_EQ(log.clears.size(), c.clears.size());
        for (size_t i = 0; i < log.clears.size(); ++i) {
            EXPECT_NEAR(log.clears[i] - scene.playTime, c.clears[i], 1e-6);
        }
        std::vector<Sound> heard;
        for (const auto& r : sounds.requests) {
            if (r.name != "showFloor") heard.push_back({r.name, r.volume});
        }
        EXPECT_EQ(heard, c.sounds);
    }
}

// Reads the collider and not the height, which gives a plain yes or no at the very moment of the
// half tick.
bool Fallen(const engine::Handle<FloorController>& tile) {
    return !tile->GetComponent<engine::BoxCollider>()->enabled();
}

TEST(StageCourse, TilesFallHalfATickAfterThePlayersLeaveThem) {
    StageScene scene;
    const int steps = 3;
    scene.Initialize(Straight(steps));
    // Made after the tiles, so at each half tick it sees what that half tick did to them.
    std::vector<std::pair<int, std::vector<bool>>> seen;
    const engine::Subscription probe = lockstep::GameTimer::HalfTiming().Subscribe([&](int count) {
        std::vector<bool> fallen;
        for (const auto* lane :
             {&scene.generator->FirstFloors(), &scene.generator->SecondFloors()}) {
            for (const auto& tile : *lane) fallen.push_back(Fallen(tile));
        }
        seen.emplace_back(count, fallen);
    });
    // Play is asked for just before the tick at 1.0 s and starts there, so the later times count
    // from 1.0: three steps plus two ticks end at 3.5 s, and the last half tick seen is the one at
    // 3.25 s.
    scene.RunSinceInit(0.95);
    scene.StartPlayAtNextTick();
    scene.RunSinceInit(1.0 + (steps + 2) * TICK);  // clear at count 3, then two more ticks

    // Before play the half ticks carry 0; then 1, 2, 3 and, with the count going on in Clear,
    // 4 (the goal tiles, under the players) and 5.
    const std::vector<int> counts = {0, 0, 1, 2, 3, 4, 5};
    ASSERT_EQ(seen.size(), counts.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "half tick carrying " << seen[i].first);
        EXPECT_EQ(seen[i].first, counts[i]);
        const size_t tiles = steps + 1;
        // The probe lists the first lane's tiles and then the second's, so with four tiles a lane
        // k = 5 is tile 1 of the second lane, which has fall index 2 and must be down from count 2
        // on.
        for (size_t k = 0; k < 2 * tiles; ++k) {
            // Tile k of a lane has fall index k + 1.
            EXPECT_EQ(seen[i].second[k], static_cast<int>(k % tiles) + 1 <= seen[i].first)
                << "tile " << k % tiles << " of lane " << k / tiles;
        }
    }
}

TEST(StageCourse, AfterAGameOverOnlyTheLeftTilesHaveFallenAndEverythingSinks) {
    StageScene scene;
    StageData data = Straight(4);
    data.FirstCheckPoints = {{2, PlayerType::Second}};
    // Due at 1.25 s, after the game over at 1.0 s, so it is never judged and must still be hidden
    // with the rest.
    data.SecondHoverCheckPoints = {{3, PlayerType::Second}};
    scene.InitializeAndPlay(data);
    StateLog log;
    scene.RunSincePlay(1.0);
    ASSERT_EQ(log.gameOvers.size(), 1u);
    // The hide starts 1.8 s after the game over; the last second lets the sinking and fading
    // finish.
    scene.RunSincePlay(1.0 + 1.8 + 1.0);  // the half ticks keep carrying 2 meanwhile

    const auto& gen = *scene.generator;
    for (const auto* lane : {&gen.FirstFloors(), &gen.SecondFloors()}) {
        for (size_t k = 0; k < lane->size(); ++k) {
            SCOPED_TRACE(testing::Message() << "tile " << k);
            const engine::Handle<FloorController>& tile = (*lane)[k];
            const bool fell = k < 2;  // fall indices 1 and 2, reached before the game over
            // A fallen tile went down 5 once, and the game-over hide took it 5 further.
            EXPECT_NEAR(tile->transform().position().y, fell ? -10.15f : -5.15f, EPS);
            // Falling under play deactivates a tile, while the game-over hide only sinks and fades
            // it, so the tiles not yet left stay active.
            EXPECT_EQ(tile->gameObject().activeSelf(), !fell);
            EXPECT_NEAR(tile->GetComponent<engine::MeshRenderer>()->material().color().a, 0, EPS);
        }
    }
    EXPECT_FALSE(gen.CheckPoints()[0]->gameObject().activeSelf());
    EXPECT_FALSE(gen.HoverCheckPoints()[0]->gameObject().activeSelf());
    for (const auto& goal : gen.Goals()) EXPECT_FALSE(goal->gameObject().activeSelf());
}

}  // namespace
}  // namespace stagetest
