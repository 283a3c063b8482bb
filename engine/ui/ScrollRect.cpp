/*
 * Scrolls by moving the content's anchored y, which is itself the position, so no second copy can
 * fall out of step; SetPosition clamps every move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

float ScrollRect::position() const {
    const RectTransform* rect = content.Get();
    return rect ? rect->anchoredPosition().y : 0.0f;
}

float ScrollRect::maxPosition() const {
    const RectTransform* rect = content.Get();
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (!rect || !viewport) return 0;
    return std::max(0.0f, rect->rectSize().y - viewport->rectSize().y);
}

void ScrollRect::SetPosition(float value) {
    RectTransform* rect = content.Get();
    if (!rect) return;
    const float y = std::clamp(value, 0.0f, maxPosition());
    // Called each frame by Update, so an unchanged position writes nothing.
    if (y != rect->anchoredPosition().y) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void ScrollRect::ScrollIntoView(const RectTransform& element, float margin) {
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (!viewport) return;
    const auto [viewLow, viewHigh] = viewport->WorldBounds();
    const auto [low, high] = element.WorldBounds();
    // Scrolling down by p moves the content p up.
    float by = 0;
    if (low.y - margin < viewLow.y) by = viewLow.y - (low.y - margin);
    // Tested second so that the top wins when both edges cannot fit: with a view of 0 to 100 and
    // an element from -20 to 110, `by` goes from 20 to -10.
    if (high.y + margin + by > viewHigh.y) by = viewHigh.y - (high.y + margin);
    SetPosition(position() + by);
}

}  // namespace engine
