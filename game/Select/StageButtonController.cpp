#include "game/Select/StageButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Select/SelectSceneManager.h"

namespace lockstep {

void StageButtonController::OnEnable() {
    rectTransform = GetComponent<engine::RectTransform>();
    transform().SetLocalScale(glm::vec3(0));
    engine::Tweens::ScaleTo(transform(), 1.0f, SCALE_IN_DURATION).SetEase(engine::Ease::OutBack);
    clicked = false;
}

void StageButtonController::SetUnlockState(bool isUnlocked) {
    clicked = !isUnlocked;
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(isUnlocked ? 1.0f : LOCKED_ALPHA);
    if (engine::Button* b = button.Get()) b->SetInteractable(isUnlocked);
}

void StageButtonController::OnClick() {
    if (clicked || !ButtonController::IsButtonActive) return;
    clicked = true;
    ButtonController::IsButtonActive = false;
    if (TransitionManager* transitions = TransitionManager::I()) {
        transitions->PreLoad(SceneName::Game, false);
    }
    SelectSceneManager* manager = gameObject().GetComponentInParent<SelectSceneManager>();
    if (manager) {
        manager->OnClickStageButton(Id);
        // Out of the grid, where it stays on screen, so neither layout nor scrolling moves it.
        gameObject().SetParent(&manager->gameObject(), true);
    }
    if (AudioManager* audio = AudioManager::I()) audio->SEPlay("buttonUp", 0.3f, SE_PRIORITY);

    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::Tweens::ScaleTo(transform(), SCALE_UP, SCALE_UP_DURATION));
    if (engine::RectTransform* strip = border.Get()) {
        sequence.Append(engine::UiTweens::AnchorXTo(*strip, BORDER_OUT_X, BORDER_MOVE_DURATION));
    } else {
        sequence.AppendInterval(BORDER_MOVE_DURATION);
    }
    if (engine::RectTransform* rect = rectTransform.Get()) {
        sequence.Append(engine::UiTweens::AnchorXTo(*rect, OUT_MOVE_X, OUT_MOVE_DURATION)
                            .SetRelative()
                            .SetEase(engine::Ease::InBack));
    }
    sequence
        .OnComplete([] {
            if (TransitionManager* transitions = TransitionManager::I()) {
                transitions->AllowTransition();
            }
        })
        .SetTarget(*this);
}

void StageButtonController::OnClickOther() {
    engine::Sequence::Create()
        .Append(engine::Tweens::ScaleTo(transform(), 0.0f, SCALE_UP_DURATION))
        .SetTarget(*this);
}

}  // namespace lockstep
