/*
 * Drives one floor tile through showing, falling and hiding, checking its height, alpha, collider
 * and active flag at chosen moments. The fixture builds the timer and the tile, and each test then
 * raises state events and steps the headless app to times counted from the initialize. Expected
 * values come from the same easing functions evaluated at the matching fraction of each motion.
 * Sample tables must be in rising time order, because the app only runs forward.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "tests/game/Game/Stage/StageTestSupport.h"

namespace stagetest {
namespace {

using lockstep::FloorController;

constexpr float TILE_Y = -0.15f;

/// One tile from the real template at its lane height, with the clock running from the
/// initialize that built it.
class FloorTile : public ::testing::Test {
  protected:
    FloorTile() {
        engine::GameObject::Create("GameTimer").AddComponent<lockstep::GameTimer>();
        GameStateHandler::OnLoad(0);
        GameStateHandler::OnInitialize(StageData{});
        // Taken before any frame has run, so offsets passed to RunUntil count from the moment of
        // the initialize.
        initTime = engine::Time::time();
        engine::GameObject& obj =
            engine::GameObject::Instantiate(lockstep::StageTemplates::Floor(), {2, TILE_Y, 1});
        tile = obj.GetComponent<FloorController>();
        tile->Initialize(1, FIRST_COLOR, TILE_Y);
    }

    float Y() const { return tile->transform().position().y; }
    engine::Color Color() const {
        return tile->GetComponent<engine::MeshRenderer>()->material().color();
    }
    bool ColliderOn() const { return tile->GetComponent<engine::BoxCollider>()->enabled(); }
    bool Active() const { return tile->gameObject().activeSelf(); }
    void RunUntil(double sinceInit) { app.RunUntil(initTime + sinceInit); }

    // Subtracting one frame from an event's time gives the last moment at which its effect must
    // still be absent.
    static constexpr double FRAME = 1.0 / 60;
    engine::HeadlessApp app;
    double initTime = 0;
    FloorController* tile = nullptr;
};

TEST_F(FloorTile, ShowRisesFromOneBelowWithAnOvershootAndTurnsOpaqueWhite) {
    ExpectColorNear(Color(), {FIRST_COLOR.r, FIRST_COLOR.g, FIRST_COLOR.b, 0});
    tile->Show();
    EXPECT_NEAR(Y(), TILE_Y - 1, EPS) << "jumps down at once";

    float highest = Y();
    // The small margin absorbs rounding in the summed frame times, which could otherwise add a
    // frame after the fade-in ends.
    while (engine::Time::time() + 1e-9 < initTime + FloorController::FLOOR_FADEIN_DURATION) {
        app.Step();
        highest = std::max(highest, Y());
        if (std::abs(engine::Time::time() - initTime - 0.3) < 1e-6) {
            // Half way: the lane colour fading in and turning white.
            EXPECT_GT(Color().a, 0.1f);
            EXPECT_LT(Color().a, 1.0f);
            EXPECT_GT(Color().r, FIRST_COLOR.r);
            EXPECT_LT(Color().b, 1.0f);
        }
    }
    // The highest point is gathered frame by frame because the tile is back at its resting height
    // by the end, where the overshoot no longer shows.
    EXPECT_GT(highest, TILE_Y + 0.02f) << "out-back overshoots its place";
    ExpectVecNear(tile->transform().position(), {2, TILE_Y, 1});
    ExpectColorNear(Color(), {1, 1, 1, 1});
}

TEST_F(FloorTile, FallsAtTheHalfTickCarryingItsIndexThenDeactivates) {
    GameStateHandler::OnWaiting();
    // The tile has index 1, and the count stays at 0 while waiting, so play has to begin for its
    // half tick to arrive.
    GameStateHandler::OnPlay();
    tile->Show();
    // The tick at 0.5 s carries 0 and starts the count; the half tick carrying 1 is at 0.75 s.
    RunUntil(0.75 - FRAME);
    EXPECT_TRUE(ColliderOn());
    RunUntil(0.75);
    EXPECT_FALSE(ColliderOn()) << "switched off as the fall starts";

    struct Sample {
        double sinceFall;
        float y;
        float alpha;
        bool active;
    };
    const auto drop = [](float t) {
        return TILE_Y - 5 * engine::Evaluate(engine::Ease::InCubic, t);
    };
    // The fall lasts 1 s. Half way the cubic gives 0.125, a drop of 0.625; at 0.75 s the fade is
    // half done and out-quad gives 0.75, leaving alpha 0.25.
    const Sample samples[] = {
        {0.5, drop(0.5f), 1.0f, true},  // the fade waits for the second half
        {0.75, drop(0.75f), 1 - engine::Evaluate(engine::Ease::OutQuad, 0.5f), true},
        {1.0, TILE_Y - 5, 0.0f, false},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << s.sinceFall << " s into the fall");
        RunUntil(0.75 + s.sinceFall);
        EXPECT_NEAR(Y(), s.y, EPS);
        EXPECT_NEAR(Color().a, s.alpha, EPS);
        EXPECT_EQ(Active(), s.active);
    }
}

TEST_F(FloorTile, SinksOneRelativeHideAfterEachGameOver) {
    tile->Show();
    RunUntil(1.0);
    GameStateHandler::OnGameOver(Lane::First);
    RunUntil(1.5);
    GameStateHandler::OnGameOver(Lane::Second);

    struct Sample {
        double sinceInit;
        float y;
        float alpha;
    };
    // Out-quad at one half is 0.75, so the tile is 3.75 down after 0.15 s of the 0.3 s hide.
    const float sink = 5 * engine::Evaluate(engine::Ease::OutQuad, 0.5f);
    // The game overs at 1.0 s and 1.5 s start their hides at 2.8 s and 3.3 s. The second starts
    // from the sunken height, which is why it ends 10 below the lane.
    const Sample samples[] = {
        {2.8 - FRAME, TILE_Y, 1},        // the first hide waits 1.8 s
        {2.8 + 0.15, TILE_Y - sink, 1},  // half way down, fade not begun
        {3.1, TILE_Y - 5, 0},            // sunk and invisible, still active
        {3.3 + 0.3, TILE_Y - 10, 0},     // the second game over's hide goes 5 further
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << s.sinceInit << " s");
        RunUntil(s.sinceInit);
        EXPECT_NEAR(Y(), s.y, EPS);
        EXPECT_NEAR(Color().a, s.alpha, EPS);
    }
    EXPECT_FALSE(ColliderOn());
    // A hide leaves the object active, unlike a fall, which ends by deactivating it.
    EXPECT_TRUE(Active());
}

TEST_F(FloorTile, PauseSinksItAtOnce) {
    tile->Show();
    RunUntil(1.0);
    GameStateHandler::OnPause();
    EXPECT_FALSE(ColliderOn());
    // No retry delay applies here: the full drop and fade fit in HIDE_DURATION counted from the
    // pause itself.
    RunUntil(1.0 + FloorController::HIDE_DURATION);
    EXPECT_NEAR(Y(), TILE_Y - 5, EPS);
    EXPECT_NEAR(Color().a, 0, EPS);
    EXPECT_TRUE(Active());
}

}  // namespace
}  // namespace stagetest
