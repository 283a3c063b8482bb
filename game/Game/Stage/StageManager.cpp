#include "game/Game/Stage/StageManager.h"

#include <iostream>

#include "game/Common/Save/SaveManager.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

void StageManager::Awake() {
    GameStateHandler::OnLoadEvent().Subscribe([this](int id) { OnLoad(id); }).AddTo(*this);
    GameStateHandler::OnClearEvent().Subscribe([this] { OnClear(); }).AddTo(*this);
}

void StageManager::Start() {
    SaveManager* save = SaveManager::I();
    int stageId = save ? save->Get(SaveManager::SaveKeyInt::STAGE_ID, 0) : 0;
    // The saved id comes from a file that may be stale (a shorter stage list) or edited: one
    // outside the list would leave an empty board for good, so start from the first stage.
    if (stageListData && stageListData->GetStageCount() > 0 &&
        !stageListData->GetStageData(stageId)) {
        std::cerr << "lockstep: saved stage " << stageId << " does not exist; starting stage 0\n";
        stageId = 0;
        // From here on the save holds the stage in play, as if stage 0 had been chosen.
        if (save) save->Set(SaveManager::SaveKeyInt::STAGE_ID, stageId);
    }
    GameStateHandler::OnLoad(stageId);
}

void StageManager::OnLoad(int stageId) {
    const StageData* data = stageListData ? stageListData->GetStageData(stageId) : nullptr;
    if (!data) return;
    playingStageId = stageId;
    GameStateHandler::OnInitialize(*data);
}

void StageManager::OnClear() {
    SaveManager* save = SaveManager::I();
    if (!save || playingStageId < 0) return;
    // The stage that was built, not the saved id, which may name none (and its + 1 overflow).
    // Unlocked defaults to 0, as the stage select reads it: clearing stage s then always
    // leaves 0 … s + 1 unlocked, on a fresh store too.
    const int unlocked = save->Get(SaveManager::SaveKeyInt::UNLOCKED_STAGE, 0);
    const int next = playingStageId + 1;
    if (next <= unlocked) return;
    save->Set(SaveManager::SaveKeyInt::UNLOCKED_STAGE, next);
    save->Save();
}

}  // namespace lockstep
