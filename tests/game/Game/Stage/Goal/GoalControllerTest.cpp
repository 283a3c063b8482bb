/*
 * Checks a goal's marks while they pulse with the clock, when they are shown, and when clearing
 * the stage spreads them out. The single-goal tests raise state events directly and step a coarse
 * clock whose frames land on exact quarter phases. The last test plays a whole two-step stage
 * instead, so the clear comes from play and reaches the goals the generator built.
 */
#include <functional>

#include "engine/tween/Ease.h"
#include "game/Game/Stage/Goal/GoalController.h"
#include "tests/game/Game/Stage/StageTestSupport.h"

namespace stagetest {
namespace {

using lockstep::GoalController;

/// A goal from the real template, with the clock from an initialize. Frames of 0.125 s move
/// the clock phase a quarter tick each.
class SingleGoal : public ::testing::Test {
  protected:
    // A tick is 0.5 s, so four of these frames make one whole tick and bring the phase back to
    // where it was.
    SingleGoal() : app(0.125) {
        engine::GameObject::Create("GameTimer").AddComponent<lockstep::GameTimer>();
        GameStateHandler::OnLoad(0);
        GameStateHandler::OnInitialize(StageData{});
        engine::GameObject& obj =
            engine::GameObject::Instantiate(lockstep::StageTemplates::Goal(), {1, -0.15f, 2});
        goal = obj.GetComponent<GoalController>();
        goal->Initialize(2, Lane::First, PlayerType::First, FIRST_COLOR);
    }

    float MarkScale(size_t i) const { return goal->spriteRenderers[i]->transform().localScale().x; }
    float MarkAlpha(size_t i) const { return goal->spriteRenderers[i]->color().a; }

    engine::HeadlessApp app;
    GoalController* goal = nullptr;
};

TEST_F(SingleGoal, MarksPulseWithTheClockPhaseWhileWaitingAndInPlay) {
    ASSERT_EQ(goal->spriteRenderers.size(), 2u);
    struct Sample {
        float phase;
        float scale;
    };
    // Jumps to 1.4 at each tick and shrinks linearly to 1 by the next.
    const Sample samples[] = {{0.25f, 1.3f}, {0.5f, 1.2f}, {0.75f, 1.1f}, {0.0f, 1.4f}};
    for (const auto& enter : {&GameStateHandler::OnWaiting, &GameStateHandler::OnPlay}) {
        enter();
        for (const Sample& s : samples) {
            app.Step();
            // Stops the test if the clock is off the expected phase, since the scales below would
            // then mean nothing.
            ASSERT_FLOAT_EQ(lockstep::GameTimer::Time().Value(), s.phase);
            for (size_t i = 0; i < 2; ++i) {
                EXPECT_NEAR(MarkScale(i), s.scale, EPS) << "phase " << s.phase << ", mark " << i;
            }
        }
    }
}

TEST_F(SingleGoal, PulseStandsStillOutsideWaitingAndPlay) {
    const std::function<void()> leave[] = {
        [] { GameStateHandler::OnClear(); },
        [] { GameStateHandler::OnGameOver(Lane::First); },
        [] { GameStateHandler::OnPause(); },
        [] { GameStateHandler::OnLoad(0); },
    };
    for (const auto& enter : leave) {
        // Waiting is entered again for each case so that the pulse is moving before the state
        // under test stops it.
        GameStateHandler::OnWaiting();
        app.Step();
        const float held = MarkScale(0);
        enter();
        for (int i = 0; i < 4; ++i) {
            app.Step();
            // Compared on every frame, because a pulse still running would be back at the held
            // scale after the fourth.
            EXPECT_FLOAT_EQ(MarkScale(0), held);
        }
    }
}

TEST_F(SingleGoal, ShowsAtOnce) {
    for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(MarkAlpha(i), 0);
    goal->Show();
    // No frame runs between Show and this check, so the alpha has to be set within the call
    // itself.
    for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(MarkAlpha(i), 1);
}

TEST(Goals, BothSpreadFlatWhenTheStageIsClearedAndStay) {
    StageScene scene;
    scene.InitializeAndPlay(Straight(2));
    scene.RunSincePlay(2 * TICK);
    ASSERT_EQ(GameStateHandler::Current(), GameState::Clear);
    // Out-cubic at one half is 0.875, so 0.1 s into the 0.2 s spread the scale is 1 + 5.4 * 0.875
    // = 5.725.
    const float half = 1 + 5.4f * engine::Evaluate(engine::Ease::OutCubic, 0.5f);
    scene.RunSincePlay(2 * TICK + 0.1);
    for (const auto& goal : scene.generator->Goals()) {
        // Only x and z grow; y keeps its scale of 1, which makes the spread flat.
        ExpectVecNear(goal->transform().localScale(), {half, 1, half});
        EXPECT_NEAR(goal->spriteRenderers[0]->color().a, 1, EPS) << "fades over the second half";
    }
    scene.RunSincePlay(2 * TICK + 0.2);
    for (const auto& goal : scene.generator->Goals()) {
        ExpectVecNear(goal->transform().localScale(), {6.4f, 1, 6.4f});
        for (const auto& sprite : goal->spriteRenderers) EXPECT_NEAR(sprite->color().a, 0, EPS);
    }
    // Runs well past the end of the spread, so a delayed deactivation would be noticed too.
    scene.RunSincePlay(4.0);
    for (const auto& goal : scene.generator->Goals()) {
        EXPECT_TRUE(goal->gameObject().activeSelf()) << "a cleared goal stays";
    }
}

}  // namespace
}  // namespace stagetest
