/*
 * Animates one button through its appearance, its lock state and its exit, with a moving and a
 * still variant of each animation. Opacity is the product of shownAlpha, set by the lock state,
 * and revealed, driven by the fades, so the two can change independently. A click closes the
 * button lock, starts the load, informs SelectSceneManager and plays a sequence whose end releases
 * the scene change.
 */
#include "game/Select/StageButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Select/SelectSceneManager.h"

namespace lockstep {

void StageButtonController::OnEnable() {
    rectTransform = GetComponent<engine::RectTransform>();
    // This clears a lock as well, so for a locked stage SetUnlockState has to be called after the
    // activation.
    clicked = false;
    if (PlayerSettings::ReducedMotionOn()) {
        // Still: it fades in to its full or locked opacity, whichever it is given meanwhile.
        transform().SetLocalScale(glm::vec3(1));
        Reveal(0);
        engine::Tweens::To([this] { return revealed; }, [this](float v) { Reveal(v); }, 1.0f,
                           SCALE_IN_DURATION)
            .SetTarget(*this);
        return;
    }
    transform().SetLocalScale(glm::vec3(0));
    engine::Tweens::ScaleTo(transform(), 1.0f, SCALE_IN_DURATION).SetEase(engine::Ease::OutBack);
}

void StageButtonController::SetUnlockState(bool isUnlocked) {
    // The flag doubles as the lock: a locked button counts as already clicked, and OnClick turns
    // it away.
    clicked = !isUnlocked;
    shownAlpha = isUnlocked ? 1.0f : LOCKED_ALPHA;
    // Applies the new opacity at the current point of a fade; locking halfway through shows 0.2 *
    // 0.5 = 0.1.
    Reveal(revealed);
    if (engine::Button* b = button.Get()) b->SetInteractable(isUnlocked);
}

void StageButtonController::Reveal(float share) {
    revealed = share;
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(shownAlpha * share);
}

engine::Tween StageButtonController::FadeOut(double duration) {
    // Starts from the current share, so a fade-in cut short does not jump to full opacity first.
    return engine::Tweens::To([this] { return revealed; }, [this](float v) { Reveal(v); }, 0.0f,
                              duration)
        .SetTarget(*this);
}

void StageButtonController::OnClick() {
    // The first test covers this button's own state, the second the lock shared between buttons.
    // Both are closed before the load starts, so no second click can start another.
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
    if (PlayerSettings::ReducedMotionOn()) {
        // Still, over the same time: it holds, its strip fades, then the button fades away.
        sequence.AppendInterval(SCALE_UP_DURATION);
        engine::Graphic* strip =
            border.Get() ? border.Get()->GetComponent<engine::Graphic>() : nullptr;
        if (strip) {
            sequence.Append(engine::UiTweens::FadeTo(*strip, 0.0f, BORDER_MOVE_DURATION));
        } else {
            // Keeps the strip's time slot when there is no strip, so the final fade still starts
            // at 0.08 + 0.48 = 0.56 s.
            sequence.AppendInterval(BORDER_MOVE_DURATION);
        }
        sequence.Append(FadeOut(OUT_MOVE_DURATION));
    } else {
        sequence.Append(engine::Tweens::ScaleTo(transform(), SCALE_UP, SCALE_UP_DURATION));
        if (engine::RectTransform* strip = border.Get()) {
            sequence.Append(
                engine::UiTweens::AnchorXTo(*strip, BORDER_OUT_X, BORDER_MOVE_DURATION));
        } else {
            sequence.AppendInterval(BORDER_MOVE_DURATION);
        }
        if (engine::RectTransform* rect = rectTransform.Get()) {
            // The move is relative because the button may start in any column: OUT_MOVE_X is added
            // to its current x, whereas the border goes to an absolute one. InBack makes it draw
            // back slightly before it leaves.
            sequence.Append(engine::UiTweens::AnchorXTo(*rect, OUT_MOVE_X, OUT_MOVE_DURATION)
                                .SetRelative()
                                .SetEase(engine::Ease::InBack));
        }
    }
    // The scene load was started without permission to switch; granting it only here lets the
    // whole exit play, even if loading finishes sooner.
    sequence
        .OnComplete([] {
            if (TransitionManager* transitions = TransitionManager::I()) {
                transitions->AllowTransition();
            }
        })
        .SetTarget(*this);
}

// Leaves clicked alone: the chosen button has already cleared IsButtonActive before this is
// called, and that makes OnClick refuse here too.
void StageButtonController::OnClickOther() {
    const bool still = PlayerSettings::ReducedMotionOn();
    engine::Sequence::Create()
        .Append(still ? FadeOut(FADE_OUT_DURATION)
                      : engine::Tweens::ScaleTo(transform(), 0.0f, SCALE_UP_DURATION))
        .SetTarget(*this);
}

}  // namespace lockstep
