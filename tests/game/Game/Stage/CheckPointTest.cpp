/*
 * Checks the two kinds of check point, the plain one and the hover one, built from the real stage
 * templates. The first test lets the game clock judge a piece in several states and reads the
 * outcome from the logged game overs and from whether the piece is still active. The fixture tests
 * call Show and OnCorrect directly and sample position, scale, alpha and sorting order at chosen
 * times. All of them need a running app, a GameTimer and InitializeEmpty before the piece is made.
 * Times are measured from a stored start, because the animations run on engine time.
 */
#include <functional>
#include <vector>

#include "engine/tween/Ease.h"
#include "game/Game/Common/PlayerMark.h"
#include "game/Game/Stage/CheckPointController.h"
#include "game/Game/Stage/HoverCheckPointController.h"
#include "tests/game/Game/Stage/StageTestSupport.h"

namespace stagetest {
namespace {

using lockstep::CheckPointController;
using lockstep::HoverCheckPointController;

constexpr double FRAME = 1.0 / 60;
// Ease-out quad at half time is 1 - 0.5 * 0.5 = 0.75, so an animation sampled halfway has covered
// three quarters of its range.
const float OUT_QUAD_HALF = engine::Evaluate(engine::Ease::OutQuad, 0.5f);

/// Resets the clock and the lane record as an initialize does; returns the time.
double InitializeEmpty() {
    // The lane record is static and outlives a test, and these scenes create no swapper, so it is
    // set by hand before the events are raised.
    lockstep::PlayerSwapper::FirstLanePlayer = PlayerType::First;
    lockstep::PlayerSwapper::SecondLanePlayer = PlayerType::Second;
    GameStateHandler::OnLoad(0);
    GameStateHandler::OnInitialize(StageData{});
    return engine::Time::time();
}

/// A piece of either kind from the real templates on the first lane, judged at count 1.
engine::GameObject& MakePiece(bool hover, PlayerType wanted, glm::vec3 position = {0, -0.15f, 1}) {
    if (hover) {
        auto& obj =
            engine::GameObject::Instantiate(lockstep::StageTemplates::HoverCheckPoint(), position);
        obj.GetComponent<HoverCheckPointController>()->Initialize(1, Lane::First, wanted,
                                                                  FIRST_COLOR);
        return obj;
    }
    auto& obj = engine::GameObject::Instantiate(lockstep::StageTemplates::CheckPoint(), position);
    obj.GetComponent<CheckPointController>()->Initialize(1, Lane::First, wanted, FIRST_COLOR);
    return obj;
}

/// The piece's own sprites, without the colour aid's mark.
std::vector<engine::SpriteRenderer*> Sprites(engine::GameObject& piece) {
    std::vector<engine::SpriteRenderer*> own;
    for (auto* sprite : piece.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // The mark is a sprite in the same tree; left in, it would break the count of two and the
        // colour checks on the hover piece.
        if (!sprite->GetComponent<lockstep::PlayerMark>()) own.push_back(sprite);
    }
    return own;
}

TEST(CheckPoints, JudgeOnceAtTheirTickAndOnlyInPlayOrAfterAGameOver) {
    struct Case {
        const char* name;
        std::function<void()> enter;  // the state the piece's tick finds
        PlayerType wanted;            // First is on the first lane
        std::vector<Lane> gameOvers;
        bool staysActive;
    };
    const Case cases[] = {
        {"right player in play bursts", [] {}, PlayerType::First, {}, false},
        {"wrong player in play fails its lane", [] {}, PlayerType::Second, {Lane::First}, true},
        {"after a game over even the right player fails",
         [] { GameStateHandler::OnGameOver(Lane::Second); },
         PlayerType::First,
         {Lane::First},
         true},
        {"after clear nothing", [] { GameStateHandler::OnClear(); }, PlayerType::Second, {}, true},
        {"while waiting nothing",
         [] { GameStateHandler::OnWaiting(); },
         PlayerType::Second,
         {},
         true},
        {"while paused nothing but the pause hide",
         [] { GameStateHandler::OnPause(); },
         PlayerType::Second,
         {},
         false},
    };
    // Both kinds share the rows although they are judged at different moments, the hover piece on
    // the half tick and the plain one on the full tick. The window below is wide enough for both.
    for (bool hover : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (hover ? "hover: " : "check point: ") << c.name);
            // The app is built anew for each row and declared first, so it outlives the objects
            // made after it.
            engine::HeadlessApp app;
            engine::GameObject::Create("GameTimer").AddComponent<lockstep::GameTimer>();
            const double start = InitializeEmpty();
            const engine::Handle<engine::GameObject> piece(MakePiece(hover, c.wanted));
            GameStateHandler::OnWaiting();
            GameStateHandler::OnPlay();
            app.RunUntil(start + TICK);  // this tick carries 0; the count is 1 after it
            c.enter();
            // Created after enter, so the game over that a row raises itself, on the second lane,
            // is not logged. What remains comes from the piece, which fails the first lane.
            StateLog log;
            // The half tick carrying 1 is at 0.75 s, the timing tick at 1.0 s.
            app.RunUntil(start + 2 * TICK + 0.3);
            std::vector<Lane> lanes;
            for (const auto& g : log.gameOvers) lanes.push_back(g.lane);
            EXPECT_EQ(lanes, c.gameOvers);
            // The burst and the pause both leave the piece inactive, so this flag alone does not
            // tell them apart; the list of lanes shows that neither raised a game over.
            EXPECT_EQ(piece->activeSelf(), c.staysActive);

            // Back in play the ticks carry 1 again (or go on to 2): the piece has had its
            // only chance.
            log.gameOvers.clear();
            GameStateHandler::OnPlay();
            // Runs on to 2.0 s, giving a piece that was not judged the first time room to show a
            // late verdict.
            app.RunUntil(start + 4 * TICK);
            EXPECT_TRUE(log.gameOvers.empty());
        }
    }
}

/// The clock from an initialize, for watching one piece's animations.
class SingleCheckPoint : public ::testing::Test {
  protected:
    // The app is a member, so it is already running when this body creates objects. A derived test
    // then starts with the clock initialized and no piece in the scene.
    SingleCheckPoint() {
        engine::GameObject::Create("GameTimer").AddComponent<lockstep::GameTimer>();
        InitializeEmpty();
    }

    engine::HeadlessApp app;
};

TEST_F(SingleCheckPoint, CheckPointDropsOntoItsTileThenBurstsWhenRight) {
    engine::GameObject& piece = MakePiece(false, PlayerType::First);
    auto* controller = piece.GetComponent<CheckPointController>();
    engine::SpriteRenderer* sprite = Sprites(piece).front();
    // Before Show the piece is transparent, and its lane colour is lightened by 0.045 in each
    // channel; only alpha is 0.
    ExpectColorNear(sprite->color(),
                    {FIRST_COLOR.r + 0.045f, FIRST_COLOR.g + 0.045f, FIRST_COLOR.b + 0.045f, 0});
    controller->Show();
    // Show moves the piece at once, before a frame has run: from the -0.15 it was created at to
    // 0.4, at three times its size.
    EXPECT_NEAR(piece.transform().position().y, 0.4f, EPS);
    ExpectVecNear(piece.transform().localScale(), glm::vec3(3));

    struct Sample {
        double since;
        float y;
        float scale;
        float alpha;
    };
    const double shown = engine::Time::time();
    // Halfway through the 0.4 s drop, y is 0.4 - 0.4 * 0.75 = 0.1, the scale is 3 - 2 * 0.75 = 1.5
    // and alpha is 0.75.
    const Sample samples[] = {
        {0.2, 0.4f - 0.4f * OUT_QUAD_HALF, 3 - 2 * OUT_QUAD_HALF, OUT_QUAD_HALF},
        {0.4, 0, 1, 1},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.since);
        app.RunUntil(shown + s.since);
        EXPECT_NEAR(piece.transform().position().y, s.y, EPS);
        ExpectVecNear(piece.transform().localScale(), glm::vec3(s.scale));
        EXPECT_NEAR(sprite->color().a, s.alpha, EPS);
    }

    controller->OnCorrect();
    const double burst = engine::Time::time();
    app.RunUntil(burst + 0.1);
    // Half of the 0.2 s burst gives a scale of 1 + 0.75 = 1.75, on the way to 2.
    ExpectVecNear(piece.transform().localScale(), glm::vec3(1 + OUT_QUAD_HALF));
    EXPECT_NEAR(sprite->color().a, 1, EPS) << "the fade waits for the second half";
    // One frame early the piece must still be active, which pins its switch-off to the end of the
    // burst.
    app.RunUntil(burst + 0.2 - FRAME);
    EXPECT_TRUE(piece.activeSelf());
    app.RunUntil(burst + 0.2);
    ExpectVecNear(piece.transform().localScale(), glm::vec3(2));
    EXPECT_NEAR(sprite->color().a, 0, EPS);
    EXPECT_FALSE(piece.activeSelf());
}

TEST_F(SingleCheckPoint, HoverCheckPointRisesUnderTheTilesThenDrawsOnTop) {
    const float y = -0.15f;
    engine::GameObject& piece = MakePiece(true, PlayerType::First, {0, y, 0.5f});
    auto* controller = piece.GetComponent<HoverCheckPointController>();
    const std::vector<engine::SpriteRenderer*> sprites = Sprites(piece);
    ASSERT_EQ(sprites.size(), 2u);
    for (auto* s : sprites)
        ExpectColorNear(s->color(), {FIRST_COLOR.r, FIRST_COLOR.g, FIRST_COLOR.b, 0});
    // Neither 0 nor 9, so the checks below prove that the controller sets the order itself, first
    // for the rise and again at the end.
    for (auto* s : sprites) s->SetSortingOrder(5);

    controller->Show();
    // The rise starts one unit below the place the piece was created at and returns there: -1.15
    // at first, -1.15 + 0.75 = -0.4 halfway, then -0.15.
    EXPECT_NEAR(piece.transform().position().y, y - 1, EPS);
    const double shown = engine::Time::time();
    app.RunUntil(shown + 0.2);
    EXPECT_NEAR(piece.transform().position().y, y - 1 + OUT_QUAD_HALF, EPS);
    EXPECT_NEAR(sprites[0]->color().a, OUT_QUAD_HALF, EPS);
    // The second mark's full alpha is 0.64, so halfway it is 0.64 * 0.75 = 0.48.
    EXPECT_NEAR(sprites[1]->color().a, 0.64f * OUT_QUAD_HALF, EPS);
    app.RunUntil(shown + 0.4 - FRAME);
    for (auto* sprite : sprites) EXPECT_EQ(sprite->sortingOrder(), 0) << "below while rising";
    app.RunUntil(shown + 0.4);
    EXPECT_NEAR(piece.transform().position().y, y, EPS);
    EXPECT_NEAR(sprites[0]->color().a, 1, EPS);
    EXPECT_NEAR(sprites[1]->color().a, 0.64f, EPS);
    for (auto* sprite : sprites) EXPECT_EQ(sprite->sortingOrder(), 9) << "on top once in place";

    // The burst: only the first mark grows; the second fades at once, the first after 0.1 s.
    controller->OnCorrect();
    const double burst = engine::Time::time();
    app.RunUntil(burst + 0.1);
    ExpectVecNear(sprites[0]->transform().localScale(), glm::vec3(1 + OUT_QUAD_HALF));
    EXPECT_NEAR(sprites[0]->color().a, 1, EPS);
    EXPECT_NEAR(sprites[1]->color().a, 0, EPS);
    app.RunUntil(burst + 0.2);
    ExpectVecNear(sprites[0]->transform().localScale(), glm::vec3(2));
    ExpectVecNear(sprites[1]->transform().localScale(), glm::vec3(1));
    // The root keeps its size here, whereas the plain check point grows as a whole.
    ExpectVecNear(piece.transform().localScale(), glm::vec3(1));
    EXPECT_NEAR(sprites[0]->color().a, 0, EPS);
    EXPECT_FALSE(piece.activeSelf());
}

}  // namespace
}  // namespace stagetest
