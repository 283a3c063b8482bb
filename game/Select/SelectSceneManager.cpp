/*
 * Lets one decision through per scene: choosing a stage, going back or switching to the shipped
 * list all test and set the same clicked flag, so the first one wins. A stage choice is saved and
 * passed on to the other buttons, while the chosen button runs its own load and exit. The other
 * two start a load here, which OnPostTitleBack later releases.
 */
#include "game/Select/SelectSceneManager.h"

#include "engine/core/Runtime.h"
#include "engine/rx/Sources.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/StageLists/StageLists.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Common/UI/BackgroundParticleController.h"
#include "game/Select/StageButtonController.h"
#include "game/Select/StageButtonGenerator.h"

namespace lockstep {

void SelectSceneManager::Start() {
    if (StageButtonGenerator* g = generator.Get()) stageButtons = &g->GenerateStageButtons();
    // The delay equals StageButtonController's own scale-in time; the two constants are separate
    // and have to be changed together.
    engine::Timer(SCALE_IN_DURATION)
        .Subscribe([] {
            if (AudioManager* audio = AudioManager::I()) audio->SEPlay("jump", 1.0f, SE_PRIORITY);
        })
        .AddTo(*this);
    BackgroundParticleController::ShowBackground();
}

void SelectSceneManager::OnClickStageButton(int id) {
    if (clicked) return;
    clicked = true;
    // RetryCanvasController reads this same key to load the stage again.
    if (SaveManager* save = SaveManager::I()) save->Set(SaveManager::SaveKeyInt::STAGE_ID, id);
    if (!stageButtons) return;
    for (size_t i = 0; i < stageButtons->size(); ++i) {
        // The list position is compared with the stage id, so button i must carry Id i; otherwise
        // the wrong button would be spared.
        if (static_cast<int>(i) == id) continue;
        if (StageButtonController* other = (*stageButtons)[i].Get()) other->OnClickOther();
    }
}

void SelectSceneManager::OnPreTitleBack() {
    if (clicked) return;
    clicked = true;
    if (TransitionManager* transitions = TransitionManager::I()) {
        transitions->PreLoad(SceneName::Title, false);
    }
}

void SelectSceneManager::OnPreShippedList() {
    if (clicked) return;
    clicked = true;
    // The select coming next is built at its activation, from the list playing then.
    engine::Runtime::Current().Service<StageLists>().PlayShipped();
    if (TransitionManager* transitions = TransitionManager::I()) {
        transitions->PreLoad(SceneName::Select, false);
    }
}

void SelectSceneManager::OnPostTitleBack() {
    if (TransitionManager* transitions = TransitionManager::I()) transitions->AllowTransition();
}

}  // namespace lockstep
