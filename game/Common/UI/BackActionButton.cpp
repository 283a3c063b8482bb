/*
 * Turns each back action into a press and a release of the sibling ButtonController within one
 * call, so the button's own lock decides whether it counts.
 */
#include "game/Common/UI/BackActionButton.h"

#include "engine/platform/BackAction.h"
#include "game/Common/UI/ButtonController.h"

namespace lockstep {

void BackActionButton::Awake() {
    engine::BackAction::OnBack().Subscribe([this] { OnBack(); }).AddTo(*this);
}

void BackActionButton::OnBack() {
    ButtonController* button = GetComponent<ButtonController>();
    if (!button || !button->isActiveAndEnabled()) return;
    button->OnPointerDown();
    button->OnPointerUp();
}

}  // namespace lockstep
