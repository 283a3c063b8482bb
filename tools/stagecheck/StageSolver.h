#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/Game/Common/Parameter.h"
#include "game/Game/Stage/Data/Lane.h"
#include "game/Game/Stage/Data/PlayerType.h"
#include "game/Game/Stage/Data/StageData.h"

namespace lockstep {

/// Works out from a stage's data alone what the game will ask and when: the judged instants,
/// what each wants on the first lane (the one thing a tap changes), whether the stage can be
/// cleared, the fewest taps that clear it and the span each of those taps must fall in.
/// Times are seconds after the timing tick at which play started.
class StageSolver {
  public:
    /// Seconds between one judged instant and the earliest one that can follow it.
    static constexpr double HALF_TICK = Parameter::TIMING_DURATION / 2.0;
    /// A tap this close to an instant is taken as delivered in the instant's own frame, where
    /// the clock steps before the tap listener: it counts after the instant.
    static constexpr double SAME_FRAME = 1e-6;

    /// What asks: a check point on a tile, a hover check point between two, or a goal.
    enum class PieceKind { CheckPoint, HoverCheckPoint, Goal };

    /// One piece asked at an instant.
    struct Piece {
        PieceKind kind;
        /// The lane the piece stands on.
        Lane lane;
        /// The player the piece wants on its own lane.
        PlayerType wanted;

        /// The player the piece needs on the first lane, which is what a tap exchanges.
        PlayerType FirstLanePlayer() const;
        /// "the second lane's hover check point" and the like, for messages.
        std::string Name() const;
    };

    /// A moment at which pieces are judged.
    struct Instant {
        /// Half ticks after play started: 2k - 1 is the half tick carrying k, 2k the tick.
        int halfTicks;
        /// In the order the game serves them: the first lane's before the second lane's,
        /// check points before goals.
        std::vector<Piece> pieces;

        /// Seconds after play started.
        double Seconds() const { return halfTicks * HALF_TICK; }
        /// k - 0.5 for the half tick carrying k, k for the tick carrying k.
        double Ticks() const { return halfTicks / 2.0; }
        /// Hover check points are judged at half ticks, everything else at ticks.
        bool IsHalfTick() const { return halfTicks % 2 != 0; }
        /// What every piece needs on the first lane; nothing when two of them disagree.
        std::optional<PlayerType> FirstLanePlayer() const;
        /// "tick 3" or "half tick 3", counted by the tick count the instant carries.
        std::string Name() const;
    };

    /// Where one of the fewest taps must be delivered: in a frame ending at or after `from`
    /// (a later instant than the last one that wants the old player) and before `to`.
    struct TapWindow {
        /// Seconds after play started: the last instant that wants the old player (or 0).
        double from;
        /// Seconds after play started: the first instant that wants the new one.
        double to;
        /// The player on the first lane once this tap is made.
        PlayerType brings;

        /// Seconds the tap has to fall in.
        double Length() const { return to - from; }
    };

    /// Everything known about a stage before it is played.
    struct Solution {
        /// Every judged instant, in time order; the goals' comes last.
        std::vector<Instant> instants;
        /// Why the stage cannot be cleared, one line per instant whose pieces disagree;
        /// empty when it can.
        std::vector<std::string> conflicts;
        /// One per tap of the fewest that clear the stage, in order; empty when none clear it.
        std::vector<TapWindow> windows;

        /// Some set of taps clears the stage.
        bool Clearable() const { return conflicts.empty(); }
        /// Meaningful only for a stage that can be cleared.
        int FewestTaps() const { return static_cast<int>(windows.size()); }
        /// Seconds of the tightest window; nothing when no tap is needed.
        std::optional<double> ShortestWindow() const;
    };

    /// One game over published, when and on which lane.
    struct GameOver {
        /// Seconds after play started.
        double at;
        /// The lane of the piece that raised it.
        Lane lane;
    };

    /// How a run with a given set of taps ends.
    struct Outcome {
        /// The first lane's goal found its player.
        bool cleared = false;
        /// Seconds of the clear; of the first game over otherwise.
        double at = 0;
        /// Every game over published, in order: the failing piece's and each one judged after
        /// it at the same count (the tick that follows a failed half tick still carries it).
        std::vector<GameOver> gameOvers;
    };

    /// Called once per stage, on data the loader accepted; never fails (pieces off their
    /// lane's tiles are skipped, as the game skips them).
    static Solution Solve(const StageData& stage);
    /// What the game does with taps at these times (frame ends, seconds after play started;
    /// taps before 0 come while the stage still waits and swap nothing).
    static Outcome Play(const Solution& solution, std::vector<double> taps);
};

}  // namespace lockstep
