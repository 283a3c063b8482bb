/*
 * Builds stages from small hand-made data and checks what the generator made of them: where the
 * tiles, check points, hover check points and goals stand, which way they turn, their starting
 * colours and their order under the stage root. Initializing the scene with stage data does the
 * building, after which the tests read the generator's lists. The last tests cover a second build
 * over the first, a scene without a camera fit, and a template that lacks its component.
 */
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Common/PlayerMark.h"
#include "game/Game/Stage/CheckPointController.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "game/Game/Stage/Goal/GoalController.h"
#include "game/Game/Stage/HoverCheckPointController.h"
#include "tests/game/Game/Stage/StageTestSupport.h"

namespace stagetest {
namespace {

using lockstep::CheckPointController;
using lockstep::FloorController;
using lockstep::GoalController;
using lockstep::HoverCheckPointController;

// Keeps the order of the generator's list, so a comparison of the result checks the order of the
// pieces as well as their places.
template <class T>
std::vector<glm::vec3> Positions(const std::vector<engine::Handle<T>>& pieces) {
    std::vector<glm::vec3> out;
    for (const auto& piece : pieces) out.push_back(piece->transform().position());
    return out;
}

// A size mismatch leaves only this helper, before any index can run past the shorter list; the
// calling test goes on.
void ExpectPositions(const std::vector<glm::vec3>& actual, const std::vector<glm::vec3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "piece " << i);
        ExpectVecNear(actual[i], expected[i]);
    }
}

// Two lanes' steps and the tiles they should give. Each tile list is one longer than its
// directions, because the start tile comes before the first step.
struct LayoutCase {
    const char* name;
    std::vector<Direction> first;
    std::vector<Direction> second;
    glm::vec3 offset;
    std::vector<glm::vec3> firstTiles;
    std::vector<glm::vec3> secondTiles;
};

TEST(StageGenerator, LaysEachLaneStepByStepBelowItsStart) {
    using D = Direction;
    // Tiles lie 0.15 below their lane's start, and each step moves one unit. With the offset {0,
    // 1, -2} the second lane starts at height 1 - 0.15 = 0.85; Left takes it to x -1 and Back then
    // to z -3.
    const LayoutCase cases[] = {
        {"forward then right, second lane to the side",
         {D::Forward, D::Right},
         {D::Forward, D::Right},
         {3, 0, 0},
         {{0, -0.15f, 0}, {0, -0.15f, 1}, {1, -0.15f, 1}},
         {{3, -0.15f, 0}, {3, -0.15f, 1}, {4, -0.15f, 1}}},
        {"back and left, second lane raised and behind",
         {D::Back, D::Left},
         {D::Left, D::Back},
         {0, 1, -2},
         {{0, -0.15f, 0}, {0, -0.15f, -1}, {-1, -0.15f, -1}},
         {{0, 0.85f, -2}, {-1, 0.85f, -2}, {-1, 0.85f, -3}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene scene;
        // The stage without steps only supplies the other fields; directions and offset are filled
        // in per case.
        StageData data = Straight(0);
        data.FirstDirections = c.first;
        data.SecondDirections = c.second;
        data.FirstPosOffset = c.offset;
        scene.Initialize(data);

        const auto& gen = *scene.generator;
        ExpectPositions(Positions(gen.FirstFloors()), c.firstTiles);
        ExpectPositions(Positions(gen.SecondFloors()), c.secondTiles);
        // A goal shares the position of its lane's last tile, so the ends of the expected tile
        // lists serve for it too.
        ExpectPositions(Positions(gen.Goals()), {c.firstTiles.back(), c.secondTiles.back()});
        for (const auto& goal : gen.Goals()) EXPECT_EQ(goal->Idx, 2) << "judged at the last step";
        for (const auto& floor : gen.FirstFloors()) {
            // The pieces have to hang under the stage root, as the child count in the rebuild test
            // relies on it.
            EXPECT_EQ(&floor->gameObject().parent()->transform(), &scene.root());
        }
    }
}

TEST(StageGenerator, PlacesCheckPointsOnTheirTilesFirstLaneFirst) {
    StageScene scene;
    StageData data = Straight(3);
    // The index counts steps from the start, so 0 is the start tile and 2 lies at z 2. The indices
    // are given out of order to show that the list keeps the order of the data.
    data.FirstCheckPoints = {{2, PlayerType::Second}, {0, PlayerType::First}};
    data.SecondCheckPoints = {{1, PlayerType::First}};
    scene.Initialize(data);

    ExpectPositions(Positions(scene.generator->CheckPoints()),
                    {{0, -0.15f, 2}, {0, -0.15f, 0}, {3, -0.15f, 1}});
    std::vector<int> indices;
    for (const auto& piece : scene.generator->CheckPoints()) indices.push_back(piece->Idx);
    EXPECT_EQ(indices, (std::vector<int>{2, 0, 1}));
}

TEST(StageGenerator, FloatsHoverCheckPointsBetweenTilesTurnedAlongTheStep) {
    using D = Direction;
    StageScene scene;
    StageData data = Straight(0);
    data.FirstDirections = {D::Forward, D::Right, D::Back, D::Left};
    data.SecondDirections = {D::Forward, D::Forward, D::Forward, D::Forward};
    // Index n hovers midway between tiles n - 1 and n: index 2 lies between {0, 1} and {1, 1} in x
    // and z, which gives {0.5, 1}. The four steps walk round a square, so each direction occurs
    // once.
    data.FirstHoverCheckPoints = {{1, PlayerType::First},
                                  {2, PlayerType::First},
                                  {3, PlayerType::Second},
                                  {4, PlayerType::First}};
    data.SecondHoverCheckPoints = {{2, PlayerType::Second}};
    scene.Initialize(data);

    struct Expected {
        glm::vec3 position;
        glm::vec3 forward;  // the piece's forward axis after its turn
    };
    // The turn is the unsigned angle from forward: 0, 90, 180, and 90 again for a left step.
    const Expected expected[] = {
        {{0, -0.15f, 0.5f}, {0, 0, 1}},  {{0.5f, -0.15f, 1}, {1, 0, 0}},
        {{1, -0.15f, 0.5f}, {0, 0, -1}}, {{0.5f, -0.15f, 0}, {1, 0, 0}},
        {{3, -0.15f, 1.5f}, {0, 0, 1}},
    };
    const auto& hovers = scene.generator->HoverCheckPoints();
    // All of the first lane's pieces come before the second lane's one, and the sizes must match
    // before the loop indexes both.
    ASSERT_EQ(hovers.size(), std::size(expected));
    for (size_t i = 0; i < hovers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "hover " << i);
        ExpectVecNear(hovers[i]->transform().position(), expected[i].position);
        ExpectVecNear(hovers[i]->transform().forward(), expected[i].forward);
        // Shows that the turn is about the vertical axis: a piece tipped over backwards could have
        // the same forward axis for the 180 degree case, but would be upside down.
        ExpectVecNear(hovers[i]->transform().up(), {0, 1, 0});
    }
}

TEST(StageGenerator, PiecesStartInvisibleInTheirColours) {
    // Check points are lighter than their player's colour by this much in each channel, goals
    // darker by the next value; hover check points take the colour unchanged.
    const float lighter = 0.045f;
    const float darker = 0.03f;
    struct Case {
        PlayerType firstLaneGoal;
        engine::Color firstGoal;
        engine::Color secondGoal;
    };
    // Shifts the three channels alike and sets alpha to 0, since no piece may be visible before
    // the reveal.
    const auto shade = [](engine::Color c, float d) {
        return engine::Color(c.r + d, c.g + d, c.b + d, 0);
    };
    const Case cases[] = {
        {PlayerType::First, shade(FIRST_COLOR, -darker), shade(SECOND_COLOR, -darker)},
        {PlayerType::Second, shade(SECOND_COLOR, -darker), shade(FIRST_COLOR, -darker)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.firstLaneGoal));
        StageScene scene;
        // The player chosen here is wanted by the first lane's goal, and the second lane's goal
        // wants the other one, so the two cases swap the goal colours.
        StageData data = Straight(2, c.firstLaneGoal);
        data.FirstCheckPoints = {{1, PlayerType::Second}};
        data.SecondHoverCheckPoints = {{2, PlayerType::First}};
        scene.Initialize(data);
        const auto& gen = *scene.generator;

        // Tiles carry their lane's colour; the other pieces the colour of the player they want.
        for (const auto& floor : gen.FirstFloors()) {
            ExpectColorNear(floor->GetComponent<engine::MeshRenderer>()->material().color(),
                            {FIRST_COLOR.r, FIRST_COLOR.g, FIRST_COLOR.b, 0});
        }
        for (const auto& floor : gen.SecondFloors()) {
            ExpectColorNear(floor->GetComponent<engine::MeshRenderer>()->material().color(),
                            {SECOND_COLOR.r, SECOND_COLOR.g, SECOND_COLOR.b, 0});
        }
        ExpectColorNear(gen.CheckPoints()[0]
                            ->gameObject()
                            .GetComponentInChildren<engine::SpriteRenderer>()
                            ->color(),
                        shade(SECOND_COLOR, lighter));
        for (auto* sprite : gen.HoverCheckPoints()[0]
                                ->gameObject()
                                .GetComponentsInChildren<engine::SpriteRenderer>()) {
            // Marks sit among the same child sprites but have a tone of their own, so comparing
            // them with the player's colour would fail.
            if (sprite->GetComponent<lockstep::PlayerMark>()) continue;  // the colour aid's tone
            ExpectColorNear(sprite->color(), shade(FIRST_COLOR, 0));
        }
        for (const auto& sprite : gen.Goals()[0]->spriteRenderers) {
            ExpectColorNear(sprite->color(), c.firstGoal);
        }
        for (const auto& sprite : gen.Goals()[1]->spriteRenderers) {
            ExpectColorNear(sprite->color(), c.secondGoal);
        }
    }
}

TEST(StageGenerator, ASecondInitializeLeavesOnlyTheNewPieces) {
    StageScene scene;
    StageData first = Straight(2);
    first.FirstCheckPoints = {{1, PlayerType::First}};
    scene.Initialize(first);
    scene.RunFor(0.2);
    // Handles are kept instead of references because a handle can still be tested after its piece
    // is destroyed, when it reads as false.
    const engine::Handle<FloorController> oldTile = scene.generator->FirstFloors()[0];
    const engine::Handle<CheckPointController> oldCheckPoint = scene.generator->CheckPoints()[0];

    StageData second = Straight(3);
    second.SecondHoverCheckPoints = {{1, PlayerType::Second}, {3, PlayerType::Second}};
    scene.Initialize(second);
    // One frame passes after the second build before the old handles are tested and the children
    // counted.
    scene.app.Step();

    const auto& gen = *scene.generator;
    EXPECT_FALSE(oldTile);
    EXPECT_FALSE(oldCheckPoint);
    EXPECT_TRUE(gen.CheckPoints().empty());
    ASSERT_EQ(gen.HoverCheckPoints().size(), 2u);
    // 2 x 4 tiles, two hover check points and two goals, and nothing else.
    EXPECT_EQ(scene.root().childCount(), 12u);
    // Collected in the order the pieces are created: first lane, second lane, hover check points,
    // goals. Check points are left out because the second stage has none. Together with the
    // matching count this shows that nothing old or extra is left under the root.
    std::vector<engine::GameObject*> built;
    for (const auto& p : gen.FirstFloors()) built.push_back(&p->gameObject());
    for (const auto& p : gen.SecondFloors()) built.push_back(&p->gameObject());
    for (const auto& p : gen.HoverCheckPoints()) built.push_back(&p->gameObject());
    for (const auto& p : gen.Goals()) built.push_back(&p->gameObject());
    ASSERT_EQ(built.size(), scene.root().childCount());
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(&scene.root().GetChild(i).gameObject(), built[i]) << "in creation order";
    }
}

TEST(StageGenerator, BuildsAndRevealsWithoutACameraFit) {
    // A rig without the fit, as well as no rig at all, must leave the stage as it is.
    for (bool withBareRig : {false, true}) {
        SCOPED_TRACE(withBareRig ? "bare rig" : "no rig");
        StageScene scene;
        // This object has the rig's name but no components added, so a search by name succeeds
        // while the fit is still absent.
        if (withBareRig) engine::GameObject::Create("CommonCamera");
        StateLog log;
        scene.Initialize(Straight(2));
        scene.RunSinceInit(1.0);
        EXPECT_EQ(scene.generator->FirstFloors().size(), 3u);
        EXPECT_EQ(scene.generator->Goals().size(), 2u);
        // The reveal must run to its end and announce waiting exactly once within the first
        // second, with or without the rig.
        EXPECT_EQ(log.waitings.size(), 1u);
    }
}

TEST(StageGenerator, ATemplateWithoutItsPieceIsSkipped) {
    StageScene scene;
    // Replaced before the stage is built, since building is when the template is used. Its builder
    // adds nothing, so the objects made from it have no check point component.
    scene.generator->checkPointTemplate = engine::Template("Bare", [](engine::GameObject&) {});
    StateLog log;
    StageData data = Straight(2);
    // Wants the player that the first lane does not hold, and no tap is made. Had the piece been
    // built and judged, there would be a game over, so the empty list below proves it took no
    // part.
    data.FirstCheckPoints = {{1, PlayerType::Second}};
    scene.Initialize(data);
    scene.RunSinceInit(0.95);
    scene.StartPlayAtNextTick();
    // Play starts at 1.0 s and the two steps end at 2.0 s, so the clear is well past by 3.0 s.
    scene.RunSinceInit(3.0);

    EXPECT_TRUE(scene.generator->CheckPoints().empty());
    EXPECT_EQ(log.clears.size(), 1u) << "the stage plays on without the broken piece";
    EXPECT_TRUE(log.gameOvers.empty());
}

}  // namespace
}  // namespace stagetest
