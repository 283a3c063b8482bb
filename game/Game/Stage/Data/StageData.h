#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "game/Game/Common/Direction.h"
#include "game/Game/Stage/Data/FloorGimmickData.h"
#include "game/Game/Stage/Data/PlayerType.h"

namespace lockstep {

/// Everything one stage is made of: both lanes' paths, where the second lane starts, the
/// colours, the check points and which player each goal wants.
struct StageData {
    std::vector<Direction> FirstDirections;
    std::vector<Direction> SecondDirections;
    glm::vec3 FirstPosOffset{0, 0, 0};
    /// Indexed by PlayerType: the first player's colour, then the second's.
    std::vector<engine::Color> Colors;
    engine::Color BackgroundColor{0, 0, 0, 1};
    std::vector<FloorGimmickData> FirstCheckPoints;
    std::vector<FloorGimmickData> SecondCheckPoints;
    std::vector<FloorGimmickData> FirstHoverCheckPoints;
    std::vector<FloorGimmickData> SecondHoverCheckPoints;
    PlayerType FirstLaneGoal = PlayerType::First;

    bool operator==(const StageData&) const = default;
};

}  // namespace lockstep
