/*
 * Runs the clear screen from its activation to its removal. OnEnable fixes the outcome for this
 * activation: it reads the cleared stage, advances the save, and settles whether this was the last
 * stage and which scene follows. The animation then drives the rest through named events, pausing
 * for an interstitial on that path until OnAdClosed sets the trigger, and OnNextEnd carries out
 * the outcome.
 */
#include "game/Game/UI/ClearCanvasController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Common/Ad/AdmobManager.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace lockstep {

namespace {

constexpr auto STAGE_ID = SaveManager::SaveKeyInt::STAGE_ID;
constexpr auto WAS_REVIEW = SaveManager::SaveKeyBool::WAS_REVIEW;

void PlaySE(const char* name, float volume) {
    if (AudioManager* audio = AudioManager::I()) {
        audio->SEPlay(name, volume, ClearCanvasController::SE_PRIORITY);
    }
}

}  // namespace

void ClearCanvasController::Awake() {
    // These strings are the names by which the clips' events reach the handlers, so a rename has
    // to be made in both places.
    RegisterAnimationEvent("OnAd", [this] { OnAd(); });
    RegisterAnimationEvent("OnExpandClearSE", [this] { OnExpandClearSE(); });
    RegisterAnimationEvent("OnRotateClearSE", [this] { OnRotateClearSE(); });
    RegisterAnimationEvent("OnCoveredClearSE", [this] { OnCoveredClearSE(); });
    RegisterAnimationEvent("OnNextSE", [this] { OnNextSE(); });
    RegisterAnimationEvent("OnRotateNextSE", [this] { OnRotateNextSE(); });
    RegisterAnimationEvent("OnHideNextSE", [this] { OnHideNextSE(); });
    RegisterAnimationEvent("OnNextEnd", [this] { OnNextEnd(); });
}

void ClearCanvasController::OnEnable() {
    SaveManager* save = SaveManager::I();
    clearedStageId = save ? save->Get(STAGE_ID, 0) : 0;
    if (save) {
        // Saved at once, so leaving during this screen still resumes at the next stage. After the
        // last stage the saved id names no stage, and StageManager::Start then falls back to stage
        // 0.
        save->Set(STAGE_ID, clearedStageId + 1);
        save->Save();
    }
    const int count = stageListData ? stageListData->GetStageCount() : 0;
    // Ids count from 0: with 10 stages, clearing id 9 gives 9 + 1 >= 10. Without a list the count
    // is 0, so the stage counts as the last.
    finalStage = clearedStageId + 1 >= count;
    if (engine::Text* label = stageLabel.Get()) {
        label->SetText("Stage " + std::to_string(clearedStageId + 1));
    }

    animator = GetComponent<engine::Animator>();
    if (animator) {
        animator->Rebind();
        // IsAd reads finalStage, so that has to be settled first.
        animator->SetBool(IS_AD_PARAM_NAME, IsAd());
    }
    AdmobManager* ads = AdmobManager::I.Get();
    // A clear counts towards the next interstitial only when none is to play on this screen; the
    // last stage's clear therefore counts too.
    if (ads && !IsAd()) ads->IncrementInterstitial();

    review = false;
    if (finalStage) {
        // Thanks follows until WAS_REVIEW is saved as true, and also when there is no save store;
        // after that, Select.
        review = !(save && save->Get(WAS_REVIEW, false));
        if (TransitionManager* transitions = TransitionManager::I()) {
            // Loading starts now, behind the animation; OnNextEnd lets the scene take over.
            transitions->PreLoad(review ? SceneName::Thanks : SceneName::Select, false);
        }
    }
    PlaySE("showClear", 1.0f);
}

bool ClearCanvasController::IsAd() const {
    if (finalStage) return false;
    const AdmobManager* ads = AdmobManager::I.Get();
    return ads && ads->IsInterstitial();
}

void ClearCanvasController::OnAd() {
    AdmobManager* ads = AdmobManager::I.Get();
    if (!ads) return;
    // The ads service may call back after the canvas is gone.
    const engine::Handle<ClearCanvasController> self(this);
    ads->CheckInterstitial(
        [self] {
            if (self) self->OnAdClosed();
        },
        nullptr);
}

void ClearCanvasController::OnAdClosed() {
    if (animator) animator->SetTrigger(CLOSE_AD_PARAM_NAME);
}

void ClearCanvasController::OnExpandClearSE() {
    PlaySE("expandClear", 0.7f);
}

void ClearCanvasController::OnRotateClearSE() {}

void ClearCanvasController::OnCoveredClearSE() {}

void ClearCanvasController::OnNextSE() {
    PlaySE("showNext", 0.4f);
}

void ClearCanvasController::OnRotateNextSE() {}

void ClearCanvasController::OnHideNextSE() {
    PlaySE("rotateNext", 0.8f);
}

void ClearCanvasController::OnNextEnd() {
    // review is set only for a last stage, so finalStage alone already decides this branch.
    if (review || finalStage) {
        if (TransitionManager* transitions = TransitionManager::I()) {
            transitions->AllowTransition();
        }
    } else {
        // Uses the id kept since activation, because the saved one has already moved on.
        GameStateHandler::OnLoad(clearedStageId + 1);
    }
    engine::GameObject::Destroy(gameObject());
}

}  // namespace lockstep
