/*
 * Places a UI rectangle against its parent's through anchors, a pivot and a size. The position
 * lives in the transform as a local one; the anchored position and full size are worked out on
 * each call from the parents. Change therefore reads the anchored positions of the whole subtree,
 * writes the field, then sets them again. A shared count of rectangles made or freed tells cached
 * lookups when to repeat.
 */
#include "engine/ui/RectTransform.h"

#include <atomic>
#include <utility>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Bumped whenever a RectTransform is made or freed: what a parent's lookup may find changes.
std::atomic<uint64_t> rectsMadeOrFreed{1};

// Top-down, so parents are placed again before their children.
void Collect(GameObject& object, std::vector<std::pair<RectTransform*, glm::vec2>>& kept) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        kept.emplace_back(rect, rect->anchoredPosition());
    }
    for (size_t i = 0; i < object.childCount(); ++i) Collect(object.GetChild(i), kept);
}

}  // namespace

// Example: a child anchored at the right edge of a 100 wide parent with pivot 0.5 has its
// reference at 50, so anchored x -10 is local x 40. Widening the parent to 200 moves the reference
// to 100 and local x to 90.
void RectTransform::Change(glm::vec2& field, glm::vec2 value) {
    if (field == value) return;
    kept.clear();
    Collect(gameObject(), kept);
    field = value;
    for (auto& [rect, anchored] : kept) rect->SetAnchoredPosition(anchored);
}

RectTransform::RectTransform() {
    rectsMadeOrFreed.fetch_add(1, std::memory_order_relaxed);
}

RectTransform::~RectTransform() {
    rectsMadeOrFreed.fetch_add(1, std::memory_order_relaxed);
}

uint64_t RectTransform::MadeOrFreed() {
    return rectsMadeOrFreed.load(std::memory_order_relaxed);
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = gameObject().parent();
    const uint64_t now = MadeOrFreed();
    // The parent check covers reparenting; the count covers a rectangle added to or freed from the
    // same parent.
    if (parent != parentSeen || lookedUpAt != now) {
        parentSeen = parent;
        parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
        lookedUpAt = now;
    }
    return parentRect;
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {0, 0};
    const glm::vec2 parentSize = parent->rectSize();
    const glm::vec2 anchor = minAnchor + (maxAnchor - minAnchor) * pivotPoint;
    return -parent->pivotPoint * parentSize + parentSize * anchor;
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    const glm::vec2 local = AnchorReference() + p;
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

glm::vec2 RectTransform::rectSize() const {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->rectSize() : glm::vec2(0);
    // A 200 wide parent, anchors 0.25 and 0.75 and size 10 give 100 + 10 = 110; without a parent
    // rectangle only the size counts.
    return parentSize * (maxAnchor - minAnchor) + size;
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
    // Tested in local space, so rotation and scale are accounted for; edges count as inside.
    const glm::vec3 local = transform().InverseTransformPoint({world.x, world.y, 0});
    // The size once: it asks every parent for theirs.
    const glm::vec2 size = rectSize();
    const glm::vec2 min = -pivotPoint * size;
    const glm::vec2 max = min + size;
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

std::pair<glm::vec2, glm::vec2> RectTransform::WorldBounds() const {
    const glm::vec2 size = rectSize();
    const glm::vec2 min = -pivotPoint * size;
    const glm::vec2 max = min + size;
    glm::vec2 low{0, 0}, high{0, 0};
    bool first = true;
    // Under rotation any corner can be the extreme one. The first corner seeds both bounds, or the
    // origin would be drawn into the box.
    for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec2 world = glm::vec2(transform().TransformPoint({corner, 0}));
        low = first ? world : glm::min(low, world);
        high = first ? world : glm::max(high, world);
        first = false;
    }
    return {low, high};
}

}  // namespace engine
