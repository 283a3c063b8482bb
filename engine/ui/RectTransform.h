#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Layout of a UI element inside its parent's rectangle, in canvas pixels: anchors (fractions
/// of the parent), the pivot (fraction of itself), the position of the pivot relative to the
/// anchors, and the size beyond the anchors' span.
class RectTransform : public Component {
  public:
    glm::vec2 anchoredPosition() const { return anchored; }
    void SetAnchoredPosition(glm::vec2 p) { anchored = p; }
    glm::vec2 sizeDelta() const { return size; }
    void SetSizeDelta(glm::vec2 s) { size = s; }
    glm::vec2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(glm::vec2 a) { minAnchor = a; }
    glm::vec2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(glm::vec2 a) { maxAnchor = a; }
    glm::vec2 pivot() const { return pivotPoint; }
    void SetPivot(glm::vec2 p) { pivotPoint = p; }

  private:
    glm::vec2 anchored{0, 0};
    glm::vec2 size{100, 100};
    glm::vec2 minAnchor{0.5f, 0.5f};
    glm::vec2 maxAnchor{0.5f, 0.5f};
    glm::vec2 pivotPoint{0.5f, 0.5f};
};

}  // namespace engine
