#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Layout of a UI element inside its parent's rectangle, in canvas pixels: anchors (fractions
/// of the parent), the pivot (fraction of itself), the position of the pivot relative to the
/// anchors, and the size beyond the anchors' span. The object's Transform holds the position:
/// the anchored position is read from and written to its local position, so moving either
/// moves both, and the world position is in canvas pixels. Changing a size, an anchor or a
/// pivot keeps the anchored positions of the element and everything below it, so children
/// follow the edges they are anchored to.
class RectTransform : public Component {
  public:
    /// Making or freeing a rectangle has every kept parent lookup done again.
    RectTransform();
    ~RectTransform() override;
    /// A count that changes whenever a RectTransform is made or freed (never 0), so a lookup
    /// kept with it is known to be current.
    static uint64_t MadeOrFreed();

    /// The pivot's offset from the anchor reference point in the parent's rectangle.
    glm::vec2 anchoredPosition() const;
    /// Moves the object's local position so that the anchored position becomes p (z is kept).
    void SetAnchoredPosition(glm::vec2 p);
    glm::vec2 sizeDelta() const { return size; }
    void SetSizeDelta(glm::vec2 s) { Change(size, s); }
    glm::vec2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(glm::vec2 a) { Change(minAnchor, a); }
    glm::vec2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(glm::vec2 a) { Change(maxAnchor, a); }
    glm::vec2 pivot() const { return pivotPoint; }
    void SetPivot(glm::vec2 p) { Change(pivotPoint, p); }

    /// Width and height of the rectangle: the anchors' span of the parent's size plus sizeDelta.
    glm::vec2 rectSize() const;
    /// Lower-left corner of the rectangle in the object's local space (the pivot is the origin).
    glm::vec2 rectMin() const { return -pivotPoint * rectSize(); }
    /// Whether a point in world space (canvas pixels; z ignored) falls inside the rectangle as
    /// the object's transform places it.
    bool ContainsWorldPoint(glm::vec2 world) const;
    /// The smallest upright box in world space (canvas pixels) that holds the rectangle as the
    /// object's transform places it, turned or mirrored: its lower-left and upper-right corners.
    std::pair<glm::vec2, glm::vec2> WorldBounds() const;

  private:
    /// Sets one layout field, keeping the anchored positions of this subtree.
    void Change(glm::vec2& field, glm::vec2 value);
    /// The parent's RectTransform, or null at the top of a UI tree.
    RectTransform* ParentRect() const;
    /// Where anchoredPosition (0, 0) puts the pivot, in the parent's local space.
    glm::vec2 AnchorReference() const;

    // The parent's RectTransform as last looked up, for the parent then, while no
    // RectTransform has been made or freed since (lookups number `lookedUpAt`): sizes ask
    // every parent in turn, and a lookup is a cast per component.
    mutable const GameObject* parentSeen = nullptr;
    mutable RectTransform* parentRect = nullptr;
    mutable uint64_t lookedUpAt = 0;

    glm::vec2 size{100, 100};
    glm::vec2 minAnchor{0.5f, 0.5f};
    glm::vec2 maxAnchor{0.5f, 0.5f};
    glm::vec2 pivotPoint{0.5f, 0.5f};
    // The subtree's anchored positions during a Change, kept so that an animated size does
    // not allocate every frame.
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
};

}  // namespace engine
