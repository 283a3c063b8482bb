/*
 * Fills the stage select with a centred grid of buttons at start and turns the first usable click
 * into a saved stage id and a scene change. Each button's callback carries the zero-based id to
 * OnStageButton, while names and labels count from 1.
 */
#include "game/Assets/StageButtonGrid.h"

#include <algorithm>
#include <string>

#include "game/Assets/SceneButton.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace lockstep {

void StageButtonGrid::Start() {
    SaveManager* save = SaveManager::I();
    const int unlocked = save ? save->Get(SaveManager::SaveKeyInt::UNLOCKED_STAGE, 0) : 0;
    // Without a list the count is 0, so last becomes -1 and the loop makes no button.
    const int count = stageListData ? stageListData->GetStageCount() : 0;
    // The store is outside input: it may name more stages than the list holds, or fewer than one.
    const int last = std::min(std::max(unlocked, 0), count - 1);
    constexpr float pitch = BUTTON_SIZE + BUTTON_SPACING;
    for (int stageId = 0; stageId <= last; ++stageId) {
        const int column = stageId % COLUMNS;
        const int row = stageId / COLUMNS;
        const std::string number = std::to_string(stageId + 1);
        // With a pitch of 170, stage 7 falls in column 1, row 1, at (-255, -255).
        SceneButton& button =
            SceneButton::Create(gameObject(), BUTTON_PREFIX + number, number, {0.5f, 1},
                                {(static_cast<float>(column) - (COLUMNS - 1) * 0.5f) * pitch,
                                 -(static_cast<float>(row) + 0.5f) * pitch},
                                {BUTTON_SIZE, BUTTON_SIZE});
        button.onClick = [this, stageId] { OnStageButton(stageId); };
    }
}

void StageButtonGrid::OnStageButton(int stageId) {
    TransitionManager* transition = TransitionManager::I();
    SaveManager* save = SaveManager::I();
    // A missing manager leaves isLeaving false, so a later click can still succeed.
    if (isLeaving || !transition || !save) return;
    isLeaving = true;
    save->Set(SaveManager::SaveKeyInt::STAGE_ID, stageId);
    save->Save();
    transition->PreLoad(SceneName::Game, false);
    transition->AllowTransition();
}

}  // namespace lockstep
