#include "engine/platform/ElementRect.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<ElementRect::Rect> ElementRect::InWindow(const std::string& name,
                                                       const WindowLayout& layout) {
    const GameObject* object = GameObject::Find(name);
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const glm::vec2 min = rect->rectMin();
    const glm::vec2 max = min + rect->rectSize();
    glm::vec2 low{0, 0}, high{0, 0};
    bool first = true;
    // Every corner: a turned or mirrored element's box still holds all of it.
    for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec3 canvasPoint = rect->transform().TransformPoint({corner, 0});
        const glm::vec2 window = layout.ToWindow(glm::vec2(canvasPoint) * Canvas::ScaleFactor());
        low = first ? window : glm::min(low, window);
        high = first ? window : glm::max(high, window);
        first = false;
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine
