#include "StageSolver.h"

#include <algorithm>
#include <map>

namespace lockstep {

namespace {

const char* PlayerName(PlayerType type) {
    return type == PlayerType::First ? "First" : "Second";
}

const char* LaneName(Lane lane) {
    return lane == Lane::First ? "first" : "second";
}

}  // namespace

PlayerType StageSolver::Piece::FirstLanePlayer() const {
    return lane == Lane::First ? wanted : Other(wanted);
}

std::string StageSolver::Piece::Name() const {
    const char* kinds[] = {"check point", "hover check point", "goal"};
    return std::string("the ") + LaneName(lane) + " lane's " + kinds[static_cast<int>(kind)];
}

std::optional<PlayerType> StageSolver::Instant::FirstLanePlayer() const {
    for (const Piece& piece : pieces) {
        if (piece.FirstLanePlayer() != pieces.front().FirstLanePlayer()) return std::nullopt;
    }
    return pieces.front().FirstLanePlayer();
}

std::string StageSolver::Instant::Name() const {
    const int count = (halfTicks + 1) / 2;
    return std::string(IsHalfTick() ? "half tick " : "tick ") + std::to_string(count);
}

std::optional<double> StageSolver::Solution::ShortestWindow() const {
    if (windows.empty()) return std::nullopt;
    double shortest = windows.front().Length();
    for (const TapWindow& window : windows) shortest = std::min(shortest, window.Length());
    return shortest;
}

StageSolver::Solution StageSolver::Solve(const StageData& stage) {
    const int n = static_cast<int>(stage.FirstDirections.size());
    // Keyed by half ticks, so the instants come out in time order; pieces are added in the
    // order the stage generator creates them, which is the order they are served in.
    std::map<int, Instant> byTime;
    auto add = [&](int halfTicks, Piece piece) {
        Instant& instant = byTime.try_emplace(halfTicks, Instant{halfTicks, {}}).first->second;
        instant.pieces.push_back(piece);
    };
    // Count 0 passes while the stage waits, so a piece with Idx 0 is never judged.
    auto addAll = [&](const std::vector<FloorGimmickData>& list, PieceKind kind, Lane lane) {
        for (const FloorGimmickData& g : list) {
            if (g.Idx < 1 || g.Idx > n) continue;
            const int halfTicks = kind == PieceKind::HoverCheckPoint ? 2 * g.Idx - 1 : 2 * g.Idx;
            add(halfTicks, Piece{kind, lane, g.TargetColor});
        }
    };
    addAll(stage.FirstCheckPoints, PieceKind::CheckPoint, Lane::First);
    addAll(stage.SecondCheckPoints, PieceKind::CheckPoint, Lane::Second);
    addAll(stage.FirstHoverCheckPoints, PieceKind::HoverCheckPoint, Lane::First);
    addAll(stage.SecondHoverCheckPoints, PieceKind::HoverCheckPoint, Lane::Second);
    add(2 * n, Piece{PieceKind::Goal, Lane::First, stage.FirstLaneGoal});
    add(2 * n, Piece{PieceKind::Goal, Lane::Second, Other(stage.FirstLaneGoal)});

    Solution solution;
    for (auto& [halfTicks, instant] : byTime) solution.instants.push_back(std::move(instant));

    for (const Instant& instant : solution.instants) {
        if (instant.FirstLanePlayer()) continue;
        // Name the first piece and the first one that disagrees with it.
        const Piece& first = instant.pieces.front();
        for (const Piece& piece : instant.pieces) {
            if (piece.FirstLanePlayer() == first.FirstLanePlayer()) continue;
            solution.conflicts.push_back(instant.Name() + ": " + first.Name() + " wants " +
                                         PlayerName(first.wanted) + " on its lane and " +
                                         piece.Name() + " wants " + PlayerName(piece.wanted) +
                                         " on its lane, but each player stands on one lane only");
            break;
        }
    }
    if (!solution.Clearable()) return solution;

    // With the fewest taps, exactly one falls between two neighbouring instants that want
    // different players on the first lane, and none anywhere else.
    PlayerType onFirstLane = PlayerType::First;
    double since = 0;  // a tap in the frame of the tick that starts play already swaps
    for (const Instant& instant : solution.instants) {
        const PlayerType wanted = *instant.FirstLanePlayer();
        if (wanted != onFirstLane) {
            solution.windows.push_back(TapWindow{since, instant.Seconds(), wanted});
            onFirstLane = wanted;
        }
        since = instant.Seconds();
    }
    return solution;
}

StageSolver::Outcome StageSolver::Play(const Solution& solution, std::vector<double> taps) {
    std::sort(taps.begin(), taps.end());
    auto next = std::find_if(taps.begin(), taps.end(), [](double t) { return t > -SAME_FRAME; });
    PlayerType onFirstLane = PlayerType::First;
    Outcome outcome;
    const Instant* failedAt = nullptr;
    for (const Instant& instant : solution.instants) {
        if (failedAt) {
            // The count stops with the game over, so only the tick that carries the count of
            // a failed half tick still comes, and everything judged at it fails too.
            if (!failedAt->IsHalfTick() || instant.halfTicks != failedAt->halfTicks + 1) break;
            for (const Piece& piece : instant.pieces) {
                outcome.gameOvers.push_back({instant.Seconds(), piece.lane});
            }
            break;
        }
        for (; next != taps.end() && *next < instant.Seconds() - SAME_FRAME; ++next) {
            onFirstLane = Other(onFirstLane);
        }
        for (const Piece& piece : instant.pieces) {
            if (!failedAt && piece.FirstLanePlayer() == onFirstLane) {
                if (piece.kind != PieceKind::Goal) continue;
                outcome.cleared = true;
                outcome.at = instant.Seconds();
                return outcome;
            }
            // After one failure every later piece of the instant raises its own game over.
            if (!failedAt) outcome.at = instant.Seconds();
            failedAt = &instant;
            outcome.gameOvers.push_back({instant.Seconds(), piece.lane});
        }
    }
    return outcome;
}

}  // namespace lockstep
