/*
 * Checks the solver on small hand-built stages whose answers can be worked out on paper. Solve
 * turns a stage into judged instants, tap windows and conflicts, and Play takes that solution with
 * a list of tap times and predicts a clear or the game overs. Play starts with First on the first
 * lane and Second on the other, and each tap swaps them. A tick lasts 0.5 s, and a hover check
 * point is judged half a tick before the tick of its Idx. The case tables feed both functions, so
 * the windows Solve finds are also tried out in Play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "StageSolver.h"
#include "tests/game/GameTestSupport.h"

using lockstep::Lane;
using lockstep::PlayerType;
using lockstep::StageData;
using lockstep::StageSolver;

namespace {

// Short names for the case tables. In a piece they mean the player wanted on that piece's own
// lane, in an expected instant the player on the first lane.
constexpr PlayerType F = PlayerType::First;
constexpr PlayerType S = PlayerType::Second;

/// Four Forward steps per lane, no pieces, the first lane's goal wanting `goal`.
StageData Straight(PlayerType goal, const std::function<void(StageData&)>& pieces = {}) {
    // The goal is set before `pieces` runs, so a callback could still change it. The default is an
    // empty function, and calling that would throw, hence the test.
    StageData s = gametest::Straight();
    s.FirstLaneGoal = goal;
    if (pieces) pieces(s);
    return s;
}

// An expected window in seconds. A tap at `from` still counts as inside, while one at `to` comes
// too late.
struct Window {
    double from;
    double to;
};

// Instants are given in ticks but windows in seconds: a goal at tick 4 closes its window at 2.0.
struct SolvableCase {
    const char* name;
    StageData stage;
    /// Each judged instant, in ticks after play starts, with what it needs on the first lane.
    std::vector<std::pair<double, PlayerType>> instants;
    // One entry per needed tap, so the length is also the expected number of fewest taps.
    std::vector<Window> windows;
};

// A tap is needed wherever an instant wants another player than the one before it, counting from
// First at the start. Its window runs from the earlier instant, or from 0, to the later one. With
// a check point on each lane the demands are Second, First, First at ticks 2, 3 and 4, which gives
// windows 0 to 1.0 and 1.0 to 1.5 and no tap for the goal.
std::vector<SolvableCase> SolvableCases() {
    return {
        {"no tap", Straight(F), {{4, F}}, {}},
        {"one tap", Straight(S), {{4, S}}, {{0, 2.0}}},
        {"a check point on each lane",
         Straight(F,
                  [](StageData& s) {
                      s.FirstCheckPoints = {{2, S}};
                      s.SecondCheckPoints = {{3, S}};  // Second there: First on the first lane
                  }),
         {{2, S}, {3, F}, {4, F}},
         {{0, 1.0}, {1.0, 1.5}}},
        {"a hover check point half a tick before a check point",
         Straight(F,
                  [](StageData& s) {
                      // Idx 2 as a hover check point is judged at tick 1.5, or 0.75 s, and the
                      // check point with the same Idx at 1.0 s. That leaves a quarter of a second
                      // for the second tap.
                      s.FirstHoverCheckPoints = {{2, S}};
                      s.FirstCheckPoints = {{2, F}};
                  }),
         {{1.5, S}, {2, F}, {4, F}},
         {{0, 0.75}, {0.75, 1.0}}},
        {"the first half tick of play",
         Straight(S,
                  [](StageData& s) {
                      // First on the second lane means Second on the first at tick 0.5. The goal
                      // wants the same player, so one tap within the first 0.25 s serves both.
                      s.SecondHoverCheckPoints = {{1, F}};
                  }),
         {{0.5, S}, {4, S}},
         {{0, 0.25}}},
        {"pieces with Idx 0 are never judged, even ones that disagree",
         Straight(F,
                  [](StageData& s) {
                      // Both lanes want Second here, which would be a conflict if Idx 0 were
                      // judged; the expected list holds the goal alone.
                      s.FirstCheckPoints = {{0, S}};
                      s.SecondCheckPoints = {{0, S}};
                  }),
         {{4, F}},
         {}},
        {"three taps, the last after a hover check point",
         Straight(S,
                  [](StageData& s) {
                      s.FirstCheckPoints = {{2, S}};
                      // Judged at tick 2.5, where Second on this lane means First on the other.
                      // The goal then wants Second again, so a third tap has from 1.25 to 2.0 s.
                      s.SecondHoverCheckPoints = {{3, S}};
                  }),
         {{2, S}, {2.5, F}, {4, S}},
         {{0, 1.0}, {1.0, 1.25}, {1.25, 2.0}}},
        {"a check point on the goal tile that agrees with the goal",
         Straight(S,
                  [](StageData& s) {
                      // Says the same as the goal from the other lane, so the two merge into a
                      // single instant at tick 4.
                      s.SecondCheckPoints = {{4, F}};
                  }),
         {{4, S}},
         {{0, 2.0}}},
    };
}

// The reason must begin with `where`, which includes the colon and blank after the number, so that
// tick 1 cannot pass for tick 10.
struct UnclearableCase {
    const char* name;
    StageData stage;
    /// The instant named in the reason.
    std::string where;
};

std::vector<UnclearableCase> UnclearableCases() {
    return {
        {"check points of both lanes want the same player at once",
         Straight(F,
                  [](StageData& s) {
                      s.FirstCheckPoints = {{2, S}};
                      s.SecondCheckPoints = {{2, S}};
                  }),
         "tick 2: "},
        {"hover check points of both lanes want the same player at once",
         Straight(F,
                  [](StageData& s) {
                      // The reason names the Idx, 3, though the judging falls at tick 2.5.
                      s.FirstHoverCheckPoints = {{3, F}};
                      s.SecondHoverCheckPoints = {{3, F}};
                  }),
         "half tick 3: "},
        {"a check point on the goal tile against the goal",
         Straight(F,
                  [](StageData& s) {
                      s.FirstCheckPoints = {{4, S}};
                  }),
         "tick 4: "},
        {"two check points on one tile want different players",
         Straight(F,
                  [](StageData& s) {
                      // Two pieces on the same lane and tile clash by themselves; a conflict does
                      // not need both lanes.
                      s.SecondCheckPoints = {{1, F}, {1, S}};
                  }),
         "tick 1: "},
    };
}

double Mid(const StageSolver::TapWindow& w) {
    return (w.from + w.to) / 2;
}

// Keeps the order of the windows, so taps[i] belongs to windows[i]; the tests below move single
// taps by that index. Windows 0 to 1.0 and 1.0 to 1.5 give taps at 0.5 and 1.25.
std::vector<double> MidTaps(const StageSolver::Solution& solution) {
    std::vector<double> taps;
    for (const auto& w : solution.windows) taps.push_back(Mid(w));
    return taps;
}

}  // namespace

TEST(StageSolver, FindsTheInstantsAndTheWindowsOfTheFewestTaps) {
    for (const SolvableCase& c : SolvableCases()) {
        SCOPED_TRACE(c.name);
        const StageSolver::Solution solution = StageSolver::Solve(c.stage);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list of conflicts.
        ASSERT_TRUE(solution.Clearable()) << solution.conflicts.front();
        ASSERT_EQ(solution.instants.size(), c.instants.size());
        for (size_t i = 0; i < c.instants.size(); ++i) {
            EXPECT_DOUBLE_EQ(solution.instants[i].Ticks(), c.instants[i].first) << i;
            EXPECT_DOUBLE_EQ(solution.instants[i].Seconds(), c.instants[i].first * 0.5) << i;
            // Compares an optional with a plain player: an instant without an answer counts as
            // unequal and does not throw.
            EXPECT_EQ(solution.instants[i].FirstLanePlayer(), c.instants[i].second) << i;
        }
        ASSERT_EQ(solution.FewestTaps(), static_cast<int>(c.windows.size()));
        double shortest = 1e9;
        for (size_t i = 0; i < c.windows.size(); ++i) {
            EXPECT_DOUBLE_EQ(solution.windows[i].from, c.windows[i].from) << i;
            EXPECT_DOUBLE_EQ(solution.windows[i].to, c.windows[i].to) << i;
            shortest = std::min(shortest, c.windows[i].to - c.windows[i].from);
        }
        if (c.windows.empty()) {
            // Without a tap there is no shortest window, and the optional must not be
            // dereferenced.
            EXPECT_FALSE(solution.ShortestWindow().has_value());
        } else {
            EXPECT_DOUBLE_EQ(*solution.ShortestWindow(), shortest);
        }
    }
}

TEST(StageSolver, TapsInsideEveryWindowClearAndOneTapOutsideFailsAtTheWindowsEdge) {
    for (const SolvableCase& c : SolvableCases()) {
        SCOPED_TRACE(c.name);
        const StageSolver::Solution solution = StageSolver::Solve(c.stage);
        const StageSolver::Outcome cleared = StageSolver::Play(solution, MidTaps(solution));
        EXPECT_TRUE(cleared.cleared);
        // The last instant is the goal, so a clear is dated by it and not by the last tap.
        EXPECT_DOUBLE_EQ(cleared.at, solution.instants.back().Seconds());
        EXPECT_TRUE(cleared.gameOvers.empty());
        for (size_t i = 0; i < solution.windows.size(); ++i) {
            const StageSolver::TapWindow& w = solution.windows[i];
            // A fresh copy for each window, so that one tap is moved while the others stay in the
            // middle of theirs.
            std::vector<double> taps = MidTaps(solution);
            // In the frame of the window's end the tap already counts after that instant.
            taps[i] = w.to;
            const StageSolver::Outcome late = StageSolver::Play(solution, taps);
            EXPECT_FALSE(late.cleared) << "tap " << i << " at the end of its window";
            EXPECT_DOUBLE_EQ(late.at, w.to) << "tap " << i;
            // A window that opens at 0 has no earlier moment within play, and a tap before play
            // does not swap.
            if (w.from > 0) {
                // The tap now falls into the window before, where it cancels that window's own
                // tap. The wrong player is then on the lane at the instant where this window
                // opens.
                taps[i] = w.from - 0.01;
                const StageSolver::Outcome early = StageSolver::Play(solution, taps);
                EXPECT_FALSE(early.cleared) << "tap " << i << " before its window";
                EXPECT_DOUBLE_EQ(early.at, w.from) << "tap " << i;
            }
            // A tap in the frame of an instant takes effect after the judging, so the instant at
            // `from` still sees the earlier player.
            taps[i] = w.from;
            EXPECT_TRUE(StageSolver::Play(solution, taps).cleared)
                << "tap " << i << " in the frame of its window's start";
        }
    }
}

TEST(StageSolver, NamesWhyAStageCannotBeCleared) {
    for (const UnclearableCase& c : UnclearableCases()) {
        SCOPED_TRACE(c.name);
        const StageSolver::Solution solution = StageSolver::Solve(c.stage);
        EXPECT_FALSE(solution.Clearable());
        ASSERT_EQ(solution.conflicts.size(), 1u);
        EXPECT_EQ(solution.conflicts.front().rfind(c.where, 0), 0u) << solution.conflicts.front();
        // No partial plan is given: a conflict anywhere leaves the stage without windows.
        EXPECT_TRUE(solution.windows.empty());
        // Whatever is tapped, the game can never clear it.
        for (const std::vector<double>& taps :
             std::vector<std::vector<double>>{{}, {0.3}, {0.3, 1.3}, {0.1, 0.6, 1.1, 1.6}}) {
            // The earliest conflict falls at 0.5 s. No tap keeps First on the first lane at each
            // conflict and one at 0.3 s puts Second there, so both possible answers are tried.
            EXPECT_FALSE(StageSolver::Play(solution, taps).cleared);
        }
    }
}

TEST(StageSolver, TwoTapsBetweenTwoInstantsCancel) {
    const StageSolver::Solution oneTap = StageSolver::Solve(Straight(S));
    // Both taps come before the goal at 2.0 s, so First is back on the first lane when Second is
    // wanted.
    const StageSolver::Outcome cancelled = StageSolver::Play(oneTap, {0.5, 0.75});
    EXPECT_FALSE(cancelled.cleared);
    EXPECT_DOUBLE_EQ(cancelled.at, 2.0);
    EXPECT_TRUE(StageSolver::Play(oneTap, {0.5, 0.75, 1.0}).cleared);
    // The list is unsorted on purpose: what matters is how many taps come before each instant.
    EXPECT_TRUE(StageSolver::Play(oneTap, {1.0, 0.5, 0.75}).cleared) << "in any order";
}

TEST(StageSolver, TapsOnlySwapFromTheFrameOfTheTickThatStartsPlay) {
    const StageSolver::Solution oneTap = StageSolver::Solve(Straight(S));
    EXPECT_TRUE(StageSolver::Play(oneTap, {0.0}).cleared);
    EXPECT_FALSE(StageSolver::Play(oneTap, {-0.2}).cleared) << "a tap while waiting";
    // If the tap at -0.2 s counted, the two would cancel and the stage would fail.
    EXPECT_TRUE(StageSolver::Play(oneTap, {-0.2, 1.0}).cleared);
    // About 1.983 s, the last frame before the window closes at 2.0.
    EXPECT_TRUE(StageSolver::Play(oneTap, {2.0 - 1.0 / 60}).cleared) << "one frame early";
}

TEST(StageSolver, PredictsEveryGameOverOfAFailure) {
    struct Case {
        const char* name;
        StageData stage;
        std::vector<double> taps;
        // In the order they happen, with one entry per failing piece, so a lane can appear twice
        // at the same time.
        std::vector<StageSolver::GameOver> gameOvers;
    };
    const std::vector<Case> cases = {
        {"the wrong player arrives: both goals fail, the first lane's first",
         Straight(F),
         {1.0},
         {{2.0, Lane::First}, {2.0, Lane::Second}}},
        {"a failed check point makes every later piece of its tick fail",
         Straight(F,
                  [](StageData& s) {
                      // The tap at 0.6 s puts Second on the first lane and First on the other, so
                      // all three pieces at tick 2 are wrong. The two on one tile give an entry
                      // each.
                      s.FirstCheckPoints = {{2, F}};
                      s.SecondCheckPoints = {{2, S}, {2, S}};
                  }),
         {0.6},
         {{1.0, Lane::First}, {1.0, Lane::Second}, {1.0, Lane::Second}}},
        {"a second-lane check point on the goal tile fails before both goals",
         Straight(S,
                  [](StageData& s) {
                      // Without a tap the second lane holds Second when First is wanted. Check
                      // points are judged before the goals, so this entry precedes both of theirs.
                      s.SecondCheckPoints = {{4, F}};
                  }),
         {},
         {{2.0, Lane::Second}, {2.0, Lane::First}, {2.0, Lane::Second}}},
        {"the tick after a failed half tick still carries its count",
         Straight(F,
                  [](StageData& s) {
                      // The hover check point fails at 0.75 s and the check point of tick 2 is
                      // still judged at 1.0 s. The one at tick 3 is wrong as well but gets no
                      // entry, because a failed tick ends the judging.
                      s.FirstHoverCheckPoints = {{2, S}};
                      s.SecondCheckPoints = {{2, F}, {3, F}};
                  }),
         {},
         {{0.75, Lane::First}, {1.0, Lane::Second}}},
        {"a failed tick ends the judging: the next half tick carries the same count",
         Straight(F,
                  [](StageData& s) {
                      // Tick 1 fails at 0.5 s. The hover check point would come at 0.75 s, and the
                      // list expects no entry for it.
                      s.FirstCheckPoints = {{1, S}};
                      s.SecondHoverCheckPoints = {{2, S}};
                  }),
         {},
         {{0.5, Lane::First}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StageSolver::Outcome outcome = StageSolver::Play(StageSolver::Solve(c.stage), c.taps);
        EXPECT_FALSE(outcome.cleared);
        // Checked with ASSERT since the loop below indexes both lists by the same number.
        ASSERT_EQ(outcome.gameOvers.size(), c.gameOvers.size());
        // The outcome is dated by the first game over, even when others follow at later instants.
        EXPECT_DOUBLE_EQ(outcome.at, c.gameOvers.front().at);
        for (size_t i = 0; i < c.gameOvers.size(); ++i) {
            EXPECT_DOUBLE_EQ(outcome.gameOvers[i].at, c.gameOvers[i].at) << i;
            EXPECT_EQ(outcome.gameOvers[i].lane, c.gameOvers[i].lane) << i;
        }
    }
}
