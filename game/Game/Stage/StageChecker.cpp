#include "game/Game/Stage/StageChecker.h"

#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

void StageChecker::Initialize(const std::vector<engine::Handle<GoalController>>& /*goals*/) {}

void StageChecker::Awake() {
    GameStateHandler::OnInitializeEvent()
        .Subscribe([this](const StageData& data) {
            // A copy: later edits of the data's lists must not reach the stage in play.
            std::vector<FloorGimmickData> records = data.FirstCheckPoints;
            records.insert(records.end(), data.SecondCheckPoints.begin(),
                           data.SecondCheckPoints.end());
            checkPoints = std::move(records);
        })
        .AddTo(*this);
}

}  // namespace lockstep
