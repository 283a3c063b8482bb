#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool HasEnabledHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() &&
            dynamic_cast<const PointerHandler*>(component.get())) {
            return true;
        }
    }
    return false;
}

}  // namespace

GameObject* UiRaycaster::TopmostAt(glm::vec2 screenPosition) {
    const glm::vec2 point = Canvas::ScreenToCanvas(screenPosition);
    GameObject* hit = nullptr;
    Canvas::ForEachInDrawOrder([&](GameObject& object, float) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect && HasEnabledHandler(object) && rect->ContainsWorldPoint(point)) hit = &object;
    });
    return hit;
}

}  // namespace engine
