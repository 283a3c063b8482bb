#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// Implemented by UI components that scroll what lies below them. A press that begins on
/// such an element or below it and then travels past the input queue's drag threshold becomes
/// a drag of the nearest one: it gets the pointer's moves, and the release is no click. The
/// mouse wheel goes to the nearest one above the element under the pointer.
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    /// At the platform-event step, for each move of a drag: how far the pointer went, in
    /// canvas pixels (y up).
    virtual void OnDrag(glm::vec2 /*delta*/) {}
    /// At the platform-event step, for a turn of the wheel: notches, positive away from the
    /// user (towards the top of the content).
    virtual void OnScroll(float /*notches*/) {}
};

}  // namespace engine
