/*
 * Connects the title canvas's animation clips to sounds and to the play button. Awake registers
 * the clip's event names and hides the button; the show clip later calls back through those names,
 * and OnShowFinished reveals the button. Pressing play runs OnHideCanvas, which fires the
 * animator's close trigger, and OnHideScene, which removes the button by a tween of its own.
 */
#include "game/Title/TitleCanvasController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Camera/CommonCamera.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Common/UI/BackgroundParticleController.h"
#include "game/Game/Camera/CameraController.h"
#include "game/Game/Stage/StageGenerator.h"

namespace lockstep {

void TitleCanvasController::Awake() {
    // The strings are the link between clip and code: an event in the clip must carry exactly the
    // registered name to reach its handler.
    RegisterAnimationEvent("OnPlayInSE", [this] { OnPlayInSE(); });
    RegisterAnimationEvent("OnPlayCoverHideSE", [this] { OnPlayCoverHideSE(); });
    RegisterAnimationEvent("OnPlayFinishSE", [this] { OnPlayFinishSE(); });
    RegisterAnimationEvent("OnShowFinished", [this] { OnShowFinished(); });
    animator = GetComponent<engine::Animator>();
    // Hidden until OnShowFinished, so play cannot be pressed while the title is still coming in.
    if (engine::RectTransform* button = playButton.Get()) button->gameObject().SetActive(false);
}

void TitleCanvasController::Start() {
    BackgroundParticleController::ShowBackground();
    engine::GameObject* rig = engine::GameObject::Find(StageGenerator::CAMERA_OBJ_NAME);
    CameraController* camera = rig ? rig->GetComponent<CameraController>() : nullptr;
    // The background is already shown by now; without a rig carrying a CameraController only the
    // camera reset is skipped.
    if (!camera) return;
    camera->MoveCamera(CommonCamera::GetCameraDefaultPos(), -1);
    camera->SetCameraSize(CommonCamera::DEFAULT_CAMERA_SIZE, -1);
}

void TitleCanvasController::OnPlayInSE() {
    PlaySE("titleIn", 0.4f);
}

void TitleCanvasController::OnPlayCoverHideSE() {
    PlaySE("titleCoverHide", 1.0f);
}

void TitleCanvasController::OnPlayFinishSE() {
    PlaySE("titleFinish", 1.0f);
}

void TitleCanvasController::OnShowFinished() {
    if (engine::RectTransform* button = playButton.Get()) button->gameObject().SetActive(true);
}

void TitleCanvasController::OnHideCanvas() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(CLOSE_TRIGGER);
}

void TitleCanvasController::OnHideScene() {
    engine::RectTransform* button = playButton.Get();
    if (!button) return;
    engine::CanvasGroup* group = button->GetComponent<engine::CanvasGroup>();
    if (group && PlayerSettings::ReducedMotionOn()) {
        engine::UiTweens::FadeTo(*group, 0.0f, PLAY_MOVE_DURATION);
        // Leaves here so that a fading button does not also travel to the right.
        return;
    }
    engine::Tweens::MoveXTo(button->transform(), PLAY_HIDDEN_X, PLAY_MOVE_DURATION);
}

void TitleCanvasController::PlaySE(const char* name, float volume) {
    // Without an AudioManager the cue is silently dropped and the animation goes on.
    if (AudioManager* audio = AudioManager::I()) audio->SEPlay(name, volume, SE_PRIORITY);
}

}  // namespace lockstep
