#pragma once

#include <vector>

#include "game/Game/Stage/Data/StageData.h"

namespace lockstep {

/// The stages in play order; a stage's id is its index.
class StageListData {
  public:
    StageListData() = default;
    explicit StageListData(std::vector<StageData> stages) : stageDatas(std::move(stages)) {}

    /// The stage with this id, or null for an id outside the list.
    const StageData* GetStageData(int stageId) const {
        if (stageId < 0 || stageId >= GetStageCount()) return nullptr;
        return &stageDatas[static_cast<size_t>(stageId)];
    }
    int GetStageCount() const { return static_cast<int>(stageDatas.size()); }

  private:
    std::vector<StageData> stageDatas;
};

}  // namespace lockstep
