#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// A clickable UI element: a press released over the element it began on calls the click
/// hook, while the button is interactable. Press and release still reach the element's other
/// handlers either way, and the button stops presses from reaching what lies under it.
class Button : public Component, public PointerHandler {
  public:
    /// Whether clicks call the hook (the click handling the screens switch on and off).
    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value) { isInteractable = value; }
    /// The click hook, set by the scene; replaces any earlier one.
    void SetOnClick(std::function<void()> hook) { onClick = std::move(hook); }

    void OnPointerClick() override {
        if (isInteractable && onClick) onClick();
    }
    /// A button that takes no clicks is passed over by the focus.
    FocusRole focusRole() const override {
        return isInteractable ? FocusRole::Button : FocusRole::None;
    }

  private:
    bool isInteractable = true;
    std::function<void()> onClick;
};

}  // namespace engine
