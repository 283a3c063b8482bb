#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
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

bool IsMarkedTarget(const GameObject& object) {
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget()) return true;
    }
    return false;
}

// What the enabled canvas groups on the object and its ancestors allow.
struct GroupRules {
    bool blocks = true;
    bool interactable = true;
};

GroupRules RulesAbove(const GameObject& object) {
    GroupRules rules;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        rules.blocks = rules.blocks && group->blocksRaycasts();
        rules.interactable = rules.interactable && group->interactable();
    }
    return rules;
}

}  // namespace

GameObject* UiRaycaster::TopmostAt(glm::vec2 screenPosition) {
    return TopmostAtCanvas(Canvas::ScreenToCanvas(screenPosition));
}

GameObject* UiRaycaster::TopmostAtCanvas(glm::vec2 point) {
    GameObject* found = nullptr;
    TopmostAtCanvas(&point, &found, 1);
    return found;
}

void UiRaycaster::TopmostAtCanvas(const glm::vec2* points, GameObject** found, size_t count) {
    // The latest target in drawing order wins; one that swallows the press leaves null.
    std::fill(found, found + count, nullptr);
    Canvas::ForEachInDrawOrder([&](GameObject& object, float) {
        // Most elements are labels and pictures: what they are is cheaper to ask than where.
        const bool handles = HasEnabledHandler(object);
        if (!handles && !IsMarkedTarget(object)) return;
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        std::optional<GroupRules> rules;
        for (size_t i = 0; i < count; ++i) {
            if (!rect->ContainsWorldPoint(points[i])) continue;
            if (!rules) rules = RulesAbove(object);
            if (!rules->blocks) return;
            found[i] = handles && rules->interactable ? &object : nullptr;
        }
    });
}

}  // namespace engine
