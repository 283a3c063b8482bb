/*
 * Supplies stage lists to benchmarks: a generated stage of 1000 steps, the same on every call, and
 * the list read from the source tree.
 */
#include "BenchStages.h"

#include <filesystem>

#include "game/Game/Stage/Data/StageFileLoader.h"

using lockstep::Direction;
using lockstep::PlayerType;

lockstep::StageListData BenchStages::Long() {
    constexpr int STEPS = 1000;
    lockstep::StageData s;
    for (int i = 0; i < STEPS; ++i) {
        // Turns every 50 steps: 0 to 49 go Forward, 50 to 99 Right, and so on.
        const Direction d = (i / 50) % 2 ? Direction::Right : Direction::Forward;
        s.FirstDirections.push_back(d);
        s.SecondDirections.push_back(d);
    }
    s.FirstPosOffset = {2, 0, -2};
    s.Colors = {{0.9f, 0.3f, 0.3f, 1}, {0.2f, 0.4f, 0.8f, 1}};
    // The first player's points fall on 10, 20 up to 1000, the second's halfway between, on 5, 15
    // up to 995.
    for (int k = 10; k <= STEPS; k += 10) {
        s.FirstCheckPoints.push_back({k, PlayerType::First});
        s.SecondHoverCheckPoints.push_back({k - 5, PlayerType::Second});
    }
    return lockstep::StageListData({s});
}

lockstep::StageListData BenchStages::Shipped() {
    return lockstep::StageFileLoader::LoadFile(std::filesystem::path(LOCKSTEP_SOURCE_DIR) /
                                               lockstep::StageFileLoader::DEFAULT_FILE)
        .stages;
}
