#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace lockstep {

class ButtonController;

/// A see-through press area over the title cube: presses and releases on it go to the play
/// button, so pressing the cube does just what pressing play does, and nothing while the play
/// button is hidden or disabled.
class TitleCubeButton : public engine::Component, public engine::PointerHandler {
  public:
    /// Setting: the play button's animated button.
    engine::Handle<ButtonController> playButton;

    void OnPointerDown() override;
    void OnPointerUp() override;
    /// The play button stands for it in the focus.
    FocusRole focusRole() const override { return FocusRole::None; }

  private:
    /// The play button while it takes presses, else null.
    ButtonController* Target() const;
};

}  // namespace lockstep
