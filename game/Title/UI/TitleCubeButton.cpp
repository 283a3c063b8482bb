/*
 * Forwards presses and releases on the cube to the play button, through Target, which decides
 * whether the button can take them.
 */
#include "game/Title/UI/TitleCubeButton.h"

#include "engine/core/GameObject.h"
#include "game/Common/UI/ButtonController.h"

namespace lockstep {

void TitleCubeButton::OnPointerDown() {
    if (ButtonController* button = Target()) button->OnPointerDown();
}

void TitleCubeButton::OnPointerUp() {
    if (ButtonController* button = Target()) button->OnPointerUp();
}

ButtonController* TitleCubeButton::Target() const {
    ButtonController* button = playButton.Get();
    // Evaluated anew for press and release, so each follows the button's state at that moment.
    if (!button || !button->enabled() || !button->gameObject().activeInHierarchy()) return nullptr;
    return button;
}

}  // namespace lockstep
