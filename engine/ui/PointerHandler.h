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
};

}  // namespace engine
