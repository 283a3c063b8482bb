/*
 * Rebuilds the stage select's buttons from the stage list and the save, once from Start and again
 * on each call of GenerateStageButtons. Old children go first, then one pass over the list
 * creates, names, numbers and locks each button and records its controller in stageButtons. A
 * missing parent or list leaves that vector empty.
 */
#include "game/Select/StageButtonGenerator.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/FocusNavigator.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Game/Stage/Data/StageListData.h"
#include "game/Select/NumberImageShower.h"
#include "game/Select/StageButtonController.h"
#include "game/Utilities/TransformExtensions.h"

namespace lockstep {

void StageButtonGenerator::Start() {
    GenerateStageButtons();
}

std::vector<engine::Handle<StageButtonController>>& StageButtonGenerator::GenerateStageButtons() {
    engine::Transform* parent = stageButtonParent.Get();
    if (parent) TransformExtensions::DestroyChildren(*parent);
    stageButtons.clear();
    if (!parent || !stageListData) return stageButtons;
    SaveManager* save = SaveManager::I();
    // With no save manager or no saved value this is 0, and since the test below is i <= unlocked,
    // the first stage is still open. A saved 3 opens indices 0 to 3, the buttons numbered 1 to 4.
    const int unlocked = save ? save->Get(SaveManager::SaveKeyInt::UNLOCKED_STAGE, 0) : 0;
    const int count = stageListData->GetStageCount();
    const int lastChosen = save ? save->Get(SaveManager::SaveKeyInt::STAGE_ID, 0) : 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& instance = engine::GameObject::Instantiate(
            stageButtonTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), &parent->gameObject());
        instance.SetName(BUTTON_PREFIX + std::to_string(i + 1));
        StageButtonController* controller = instance.GetComponent<StageButtonController>();
        // Stored even when null, so that index i keeps meaning stage i.
        stageButtons.emplace_back(controller);
        if (controller) {
            controller->Id = i;
            controller->SetUnlockState(i <= unlocked);
        }
        if (auto* shower = instance.GetComponentInChildren<NumberImageShower>()) {
            shower->ShowNumber(i + 1);
        }
        // A pad player starts where they left off: the stage they last chose, while it is open.
        if (i == lastChosen && i <= unlocked) engine::FocusNavigator::Current().Prefer(&instance);
    }
    return stageButtons;
}

}  // namespace lockstep
