/*
 * Caches the object's RectTransform, null included, and looks it up again only once
 * RectTransform::MadeOrFreed() has changed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const RectTransform* Graphic::rectTransform() const {
    const uint64_t now = RectTransform::MadeOrFreed();
    if (rectLookedUpAt != now) {
        rect = GetComponent<RectTransform>();
        rectLookedUpAt = now;
    }
    return rect;
}

}  // namespace engine
