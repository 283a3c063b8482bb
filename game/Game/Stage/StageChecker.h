#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/Game/Stage/Data/FloorGimmickData.h"

namespace lockstep {

class GoalController;

/// Holds the check point records of the stage being played. It judges nothing: every piece
/// judges itself at its own tick.
class StageChecker : public engine::Component {
  public:
    /// Called by the stage generator after each build with the stage's two goals; keeps
    /// nothing.
    void Initialize(const std::vector<engine::Handle<GoalController>>& goals);

    /// The current stage's check points, the first lane's then the second's (hover check
    /// points not included); replaced at every initialize, empty before the first.
    const std::vector<FloorGimmickData>& CheckPoints() const { return checkPoints; }

  protected:
    void Awake() override;

  private:
    std::vector<FloorGimmickData> checkPoints;
};

}  // namespace lockstep
