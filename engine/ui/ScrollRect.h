#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollHandler.h"

namespace engine {

class RectTransform;

/// A vertical scroll view on a UI rectangle (the viewport): drags and the wheel move its
/// content up and down, never past the content's top or bottom. The content is a child
/// anchored and pivoted at the viewport's top, so anchored y 0 shows its top; taller
/// content scrolls up to its bottom edge meeting the viewport's. The viewport takes the
/// presses that land between the content's elements, so a drag can start anywhere on it.
class ScrollRect : public Component, public PointerHandler, public ScrollHandler {
  public:
    /// Setting: the rectangle that scrolls.
    Handle<RectTransform> content;
    /// Setting: canvas pixels one notch of the wheel scrolls.
    float wheelStep = 160;

    /// How far the content is scrolled down from its top, in canvas pixels.
    float position() const;
    /// The largest position: how much taller the content is than the viewport, or 0.
    float maxPosition() const;
    /// Scrolls to `value`, kept between 0 and maxPosition().
    void SetPosition(float value);

    /// Scrolls as little as brings `element` (inside the content) and `margin` canvas pixels
    /// around it into the viewport; its top when that is more than the viewport holds.
    void ScrollIntoView(const RectTransform& element, float margin = 0);

    /// The viewport is no button: the focus moves among the elements it holds.
    FocusRole focusRole() const override { return FocusRole::None; }

    void OnDrag(glm::vec2 delta) override { SetPosition(position() + delta.y); }
    void OnScroll(float notches) override { SetPosition(position() - notches * wheelStep); }

  protected:
    /// Keeps the content within range when it or the viewport changes size.
    void Update() override { SetPosition(position()); }
};

}  // namespace engine
