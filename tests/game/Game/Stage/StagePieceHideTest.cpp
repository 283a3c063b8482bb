/*
 * Takes each kind of stage piece alone, without a generator, and checks how it leaves the screen
 * and what it leaves behind. A table tells how to make and show each kind and how to recognize it
 * as hidden, so the same two tests run over all of them. Pieces react to the events raised through
 * GameStateHandler, while RunUntil moves the clock on between events.
 */
#include <functional>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/rx/Disposable.h"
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

// Length of one frame in seconds, used to look at a piece just before its delay runs out.
constexpr double FRAME = 1.0 / 60;

/// One kind of stage piece: how to make and show it, and whether it is out of sight.
struct Kind {
    std::string name;
    std::function<engine::GameObject&()> make;
    // Kept per kind because a hidden tile stays active, whereas the other kinds are deactivated.
    std::function<bool(engine::GameObject&)> hidden;
};

// Serves the three kinds that are initialized with an index, a lane, a wanted player and a colour.
// Tiles take other arguments and so have their own maker.
template <class T>
engine::GameObject& MakeCheckable(const engine::Template& source) {
    engine::GameObject& obj = engine::GameObject::Instantiate(source, {0, -0.15f, 1});
    auto* piece = obj.GetComponent<T>();
    piece->Initialize(1, Lane::First, PlayerType::First, FIRST_COLOR);
    piece->Show();
    return obj;
}

bool Deactivated(engine::GameObject& obj) {
    return !obj.activeSelf();
}

const Kind KINDS[] = {
    {"tile",
     []() -> engine::GameObject& {
         engine::GameObject& obj =
             engine::GameObject::Instantiate(lockstep::StageTemplates::Floor(), {0, -0.15f, 1});
         auto* tile = obj.GetComponent<FloorController>();
         tile->Initialize(1, FIRST_COLOR, -0.15f);
         tile->Show();
         return obj;
     },
     // A hidden tile sinks 5 below its place and fades, but stays active.
     [](engine::GameObject& obj) {
         // A sink of 5 from -0.15 ends at -5.15, so the limit of -5.1 leaves a little room for
         // rounding while a tile still on its way down does not pass. The fade must be complete as
         // well.
         return obj.activeSelf() && obj.transform().position().y < -5.1f &&
                obj.GetComponent<engine::MeshRenderer>()->material().color().a == 0;
     }},
    {"check point",
     []() -> engine::GameObject& {
         return MakeCheckable<CheckPointController>(lockstep::StageTemplates::CheckPoint());
     },
     Deactivated},
    {"hover check point",
     []() -> engine::GameObject& {
         return MakeCheckable<HoverCheckPointController>(
             lockstep::StageTemplates::HoverCheckPoint());
     },
     Deactivated},
    {"goal",
     []() -> engine::GameObject& {
         return MakeCheckable<GoalController>(lockstep::StageTemplates::Goal());
     },
     Deactivated},
};

TEST(StagePieces, HideOneAndAHalfTicksPastAGameOverOrAtOnceOnPause) {
    struct Trigger {
        const char* name;
        std::function<void()> raise;
        // Seconds from the event to the start of the hide; 0 means there is no waiting phase to
        // check.
        double delay;
    };
    const Trigger triggers[] = {
        {"game over on the other lane", [] { GameStateHandler::OnGameOver(Lane::Second); }, 1.8},
        {"pause", [] { GameStateHandler::OnPause(); }, 0},
    };
    for (const Kind& kind : KINDS) {
        for (const Trigger& trigger : triggers) {
            SCOPED_TRACE(kind.name + ", " + trigger.name);
            // Each pair of piece and trigger gets its own app and goes through load and initialize
            // again, so no state from the pair before carries over. The stage data is empty
            // because the piece is made by hand.
            engine::HeadlessApp app;
            GameStateHandler::OnLoad(0);
            GameStateHandler::OnInitialize(StageData{});
            engine::GameObject& piece = kind.make();
            app.RunUntil(engine::Time::time() + 1.0);  // shown and settled
            // Without this a piece that never appeared would pass as hidden at the end.
            ASSERT_FALSE(kind.hidden(piece));
            trigger.raise();
            const double raised = engine::Time::time();
            if (trigger.delay > 0) {
                // One frame short of the delay, about 1.783 s after a game over, the piece must
                // still be in sight.
                app.RunUntil(raised + trigger.delay - FRAME);
                EXPECT_FALSE(kind.hidden(piece)) << "still waiting";
            }
            // Every hide takes at most 0.3 s.
            app.RunUntil(raised + trigger.delay + 0.3);
            EXPECT_TRUE(kind.hidden(piece));
        }
    }
}

// A pause binds a piece's rise to the next waiting and a game over binds a timed hide; once
// they have run, they must leave the piece, or pausing many times on one stage piles them up.
TEST(StagePieces, PausingAndLosingAgainAndAgainKeepNoSpentSubscriptions) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        engine::HeadlessApp app;
        GameStateHandler::OnLoad(0);
        GameStateHandler::OnInitialize(StageData{});
        kind.make();
        app.RunUntil(engine::Time::time() + 1.0);
        // Pausing hides the piece, waiting brings it back and so uses up the rise bound by the
        // pause, and the game over hides it again. The last run of 2.5 s outlasts the 1.8 s delay
        // plus the 0.3 s hide, so nothing is pending when the cycle ends.
        auto cycle = [&] {
            GameStateHandler::OnPause();
            app.RunUntil(engine::Time::time() + 0.5);
            GameStateHandler::OnWaiting();
            app.RunUntil(engine::Time::time() + 0.5);
            GameStateHandler::OnGameOver(Lane::Second);
            app.RunUntil(engine::Time::time() + 2.5);
        };
        cycle();
        // Counted after one full cycle, so that subscriptions which last as long as the piece are
        // part of the baseline. If each cycle left one behind, the count would be 20 higher at the
        // end.
        const size_t settled = engine::Disposable::LiveCount();
        for (int i = 0; i < 20; ++i) cycle();
        EXPECT_EQ(engine::Disposable::LiveCount(), settled);
    }
}

}  // namespace
}  // namespace stagetest
