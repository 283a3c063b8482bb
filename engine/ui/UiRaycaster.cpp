#include "engine/ui/UiRaycaster.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/SceneQuery.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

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

// A pointer target with the place of its canvas among the drawn ones.
struct Target {
    GameObject* object;
    const RectTransform* rect;
    size_t canvas;
};

// The targets of one kind, in search order, which below one canvas is drawing order.
using Targets = std::vector<Target>;

// Kept from call to call: every frame with the focus shown hit-tests a few times.
struct RaycastScratch : RuntimeService {
    Targets handlers;  // objects with an enabled pointer handler
    Targets marked;    // objects with an enabled graphic marked as a raycast target
};

void Add(Targets& targets, const Component& c, const std::vector<Canvas*>& roots) {
    GameObject& object = c.gameObject();
    // An object's components come together: one entry for several handlers.
    if (!c.isActiveAndEnabled() || (!targets.empty() && targets.back().object == &object)) return;
    const size_t canvas = Canvas::RootIndexOf(object, roots);
    if (canvas == roots.size()) return;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        targets.push_back({&object, rect, canvas});
    }
}

size_t Depth(const GameObject* object) {
    size_t depth = 0;
    for (; object->parent(); object = object->parent()) ++depth;
    return depth;
}

size_t IndexAmongSiblings(const GameObject& object) {
    const GameObject& parent = *object.parent();
    size_t i = 0;
    while (&parent.GetChild(i) != &object) ++i;
    return i;
}

// Whether `a` draws before `b`, two objects below one canvas: an object before its children,
// siblings in order.
bool DrawsBefore(const GameObject* a, const GameObject* b) {
    size_t depthA = Depth(a), depthB = Depth(b);
    const bool aHigher = depthA < depthB;
    for (; depthA > depthB; --depthA) a = a->parent();
    for (; depthB > depthA; --depthB) b = b->parent();
    // One holds the other: the holder is drawn first.
    if (a == b) return aHigher;
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    return IndexAmongSiblings(*a) < IndexAmongSiblings(*b);
}

// The last target in drawing order whose rectangle holds the point, passing over those that
// groups above let presses through; null for none.
const Target* LastHit(const Targets& targets, glm::vec2 point) {
    const Target* last = nullptr;
    for (size_t i = targets.size(); i-- > 0;) {
        const Target& t = targets[i];
        // Going back through the list, only a later canvas can still come later.
        if (last && t.canvas <= last->canvas) continue;
        if (t.rect->ContainsWorldPoint(point) && RulesAbove(*t.object).blocks) last = &t;
    }
    return last;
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
    // Only the elements that can take a press are visited, through the runtime's lists of
    // pointer handlers and graphics, not every element of every canvas.
    const std::vector<Canvas*>& roots = Canvas::RootsInDrawOrder();
    RaycastScratch& scratch = Runtime::Current().Service<RaycastScratch>();
    scratch.handlers.clear();
    scratch.marked.clear();
    Runtime::Current().components().ForEachActiveComponent<PointerHandler>(
        [&](Component& c) { Add(scratch.handlers, c, roots); });
    SceneQuery::ForEach<Graphic>([&](Graphic& g) {
        if (g.raycastTarget()) Add(scratch.marked, g, roots);
    });
    for (size_t i = 0; i < count; ++i) {
        const Target* handler = LastHit(scratch.handlers, points[i]);
        const Target* marked = LastHit(scratch.marked, points[i]);
        // A marked element over the handler swallows the press; one with a handler of its own
        // is that handler's entry too, so the handler is then as late.
        const bool markedOnTop =
            marked && (!handler || marked->canvas > handler->canvas ||
                       (marked->canvas == handler->canvas && marked->object != handler->object &&
                        DrawsBefore(handler->object, marked->object)));
        found[i] = !markedOnTop && handler && RulesAbove(*handler->object).interactable
                       ? handler->object
                       : nullptr;
    }
}

}  // namespace engine
