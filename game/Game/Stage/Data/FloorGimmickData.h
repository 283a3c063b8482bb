#pragma once

#include "game/Game/Stage/Data/PlayerType.h"

namespace lockstep {

/// One check point or hover check point: where it stands (and when it is judged) and which
/// player it wants on its lane.
struct FloorGimmickData {
    int Idx = 0;
    PlayerType TargetColor = PlayerType::First;

    bool operator==(const FloorGimmickData&) const = default;
};

}  // namespace lockstep
