#pragma once

namespace engine {

/// Implemented by UI components that take pointer presses and releases. A release goes to the
/// element on which the press began, wherever the pointer is then.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// At the frame's platform-event step, when the pointer is pressed on this element.
    virtual void OnPointerDown() {}
    /// At the frame's platform-event step, when a press that began here is released.
    virtual void OnPointerUp() {}
    /// Right after OnPointerUp, when the release is also over this element (a release off it
    /// is no click).
    virtual void OnPointerClick() {}

    /// What the keyboard and pad focus makes of the element: a Button it can land on and press
    /// as a click would; the PlayArea, which takes the pad's face buttons as taps while a
    /// press at the middle of the screen reaches it (nothing is focused meanwhile); or None.
    enum class FocusRole { Button, PlayArea, None };
    /// Asked at each focus move and press; may change from call to call.
    virtual FocusRole focusRole() const { return FocusRole::Button; }
};

}  // namespace engine
