/*
 * Lets one choice through per activation and delays its effect until the button's animation has
 * played. Both button handlers set clicked and pass OnButton an index into buttons and a callback;
 * OnButton hides the other buttons, runs the sequence on the chosen one, then hides the backdrop
 * and calls back. OnEnable clears the flag for the next use.
 */
#include "game/Game/UI/PauseCanvasController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

void PauseCanvasController::Awake() {
    animator = GetComponent<engine::Animator>();
}

void PauseCanvasController::OnEnable() {
    // Undoes the hiding that OnButton did for an earlier choice.
    for (const auto& button : buttons) {
        if (engine::Transform* t = button.Get()) t->gameObject().SetActive(true);
    }
    if (engine::Animator* a = animator.Get()) a->Rebind();
    clicked = false;
}

void PauseCanvasController::OnBackToSelectButton() {
    // Further presses during the animation, on either button, end here; otherwise a second
    // sequence would run a second choice.
    if (clicked) return;
    clicked = true;
    if (TransitionManager* transitions = TransitionManager::I()) {
        // Loading starts with the press, so it can use the animation's time; AllowTransition comes
        // only in the callback.
        transitions->PreLoad(SceneName::Select, false);
    }
    OnButton(0, [] {
        if (TransitionManager* transitions = TransitionManager::I()) {
            transitions->AllowTransition();
        }
    });
}

void PauseCanvasController::OnUnpause() {
    if (clicked) return;
    clicked = true;
    OnButton(1, [this] {
        GameStateHandler::OnWaiting();
        // Destroying the canvas waits for the callback because the sequence works on this canvas's
        // own button and backdrop.
        engine::GameObject::Destroy(gameObject());
    });
}

void PauseCanvasController::OnButton(int idx, std::function<void()> callback) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Transform* button = buttons[i].Get();
        if (!button) continue;
        if (static_cast<int>(i) != idx) {
            button->gameObject().SetActive(false);
            continue;
        }
        engine::Sequence pop = engine::Sequence::Create();
        // Still, the chosen button stands alone for the same time.
        if (PlayerSettings::ReducedMotionOn()) {
            pop.AppendInterval(BUTTON_POP_DURATION);
        } else {
            pop.Append(engine::Tweens::ScaleTo(*button, BUTTON_POP_SCALE, BUTTON_POP_DURATION)
                           .SetEase(engine::Ease::OutBack));
        }
        // Moving the callback is fine inside the loop: only one i equals idx, so this is reached
        // at most once per call.
        pop.AppendInterval(BUTTON_HOLD_DURATION)
            .OnComplete([this, callback = std::move(callback)] {
                if (engine::Image* backdrop = blur.Get()) backdrop->gameObject().SetActive(false);
                if (callback) callback();
            })
            .SetTarget(*this);
    }
}

}  // namespace lockstep
