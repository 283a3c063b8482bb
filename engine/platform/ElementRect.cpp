#include "engine/platform/ElementRect.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<ElementRect::Rect> ElementRect::InWindow(const std::string& name,
                                                       const WindowLayout& layout) {
    const GameObject* object = GameObject::Find(name);
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const auto [min, max] = rect->WorldBounds();
    // The window may run the other way up: its box spans both corners, either way round.
    const glm::vec2 a = layout.ToWindow(min * Canvas::ScaleFactor());
    const glm::vec2 b = layout.ToWindow(max * Canvas::ScaleFactor());
    const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine
