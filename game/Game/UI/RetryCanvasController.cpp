/*
 * Ties the animator's named events to sounds and to the reload of the stage, so the clip sets the
 * timing. Awake registers the handlers by name, OnEnable rewinds the animator, and the events
 * drive the rest. OnRetryEnd hands the stage id to GameStateHandler and then ends the canvas.
 */
#include "game/Game/UI/RetryCanvasController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

void RetryCanvasController::Awake() {
    // Each string must match the event name set in the clip, as the name is the only link between
    // them.
    RegisterAnimationEvent("OnShowSE", [this] { OnShowSE(); });
    RegisterAnimationEvent("OnExpandSE", [this] { OnExpandSE(); });
    RegisterAnimationEvent("OnRippleSE", [this] { OnRippleSE(); });
    RegisterAnimationEvent("OnHideSE", [this] { OnHideSE(); });
    RegisterAnimationEvent("OnRetryEnd", [this] { OnRetryEnd(); });
}

void RetryCanvasController::OnEnable() {
    animator = GetComponent<engine::Animator>();
    if (animator) animator->Rebind();
}

void RetryCanvasController::OnShowSE() {
    PlaySE("showRetry", 0.5f);
}

void RetryCanvasController::OnExpandSE() {
    PlaySE("showPlayer", 1.0f);
}

void RetryCanvasController::OnRippleSE() {
    PlaySE("retryRipple", 0.6f);
}

void RetryCanvasController::OnHideSE() {}

void RetryCanvasController::OnRetryEnd() {
    // Without a SaveManager, stage 0 is loaded.
    const SaveManager* save = SaveManager::I();
    GameStateHandler::OnLoad(save ? save->Get(SaveManager::SaveKeyInt::STAGE_ID, 0) : 0);
    engine::GameObject::Destroy(gameObject());
}

void RetryCanvasController::PlaySE(const char* name, float volume) const {
    if (AudioManager* audio = AudioManager::I()) audio->SEPlay(name, volume, SE_PRIORITY);
}

}  // namespace lockstep
