#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "engine/core/RuntimeService.h"
#include "engine/core/SceneQuery.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct CanvasOrder : RuntimeService {
    std::vector<Canvas*> canvases;
    // Kept for the draw walk, which runs every frame.
    struct Group {
        const GameObject* object;
        const CanvasGroup* group;
    };
    // An object on the way down from the top of the last drawn object's tree.
    struct Step {
        const GameObject* object;
        size_t root;  // its canvas's place among the roots, or their count when in none
        float alpha;
    };
    struct Drawn {
        Graphic* graphic;
        size_t root;
        float alpha;
    };
    std::vector<Group> groups;  // the first group of each object, by the object's address
    std::vector<Step> path;
    std::vector<const GameObject*> above;  // an object and its ancestors, bottom first
    std::vector<Drawn> drawn;              // the graphics below a root, in search order
};

const CanvasGroup* GroupOf(const std::vector<CanvasOrder::Group>& groups,
                           const GameObject* object) {
    const auto at = std::lower_bound(groups.begin(), groups.end(), object,
                                     [](const CanvasOrder::Group& g, const GameObject* o) {
                                         return std::less<>()(g.object, o);
                                     });
    return at != groups.end() && at->object == object ? at->group : nullptr;
}

// Brings the path down to `object`: the steps of its ancestors are kept (graphics come in
// tree order, so siblings share them) and its own are added from the highest down, so the
// alphas compound from the canvas down as the tree nests them.
const CanvasOrder::Step& StepTo(CanvasOrder& kept, const GameObject* object,
                                const std::vector<Canvas*>& roots) {
    kept.above.clear();
    for (const GameObject* o = object; o; o = o->parent()) kept.above.push_back(o);
    // The path and the object's chain agree from the top down to their last shared ancestor.
    const size_t depth = kept.above.size();
    size_t shared = 0;
    while (shared < kept.path.size() && shared < depth &&
           kept.path[shared].object == kept.above[depth - 1 - shared]) {
        ++shared;
    }
    kept.path.erase(kept.path.begin() + static_cast<std::ptrdiff_t>(shared), kept.path.end());
    kept.above.resize(depth - shared);
    for (size_t i = kept.above.size(); i > 0; --i) {
        const GameObject* step = kept.above[i - 1];
        CanvasOrder::Step next{step, roots.size(), 1.0f};
        if (!kept.path.empty()) next = {step, kept.path.back().root, kept.path.back().alpha};
        for (size_t r = 0; r < roots.size(); ++r) {
            if (&roots[r]->gameObject() == step) next = {step, r, 1.0f};
        }
        const CanvasGroup* group = GroupOf(kept.groups, step);
        if (group && group->enabled()) next.alpha *= group->alpha();
        kept.path.push_back(next);
    }
    return kept.path.back();
}

}  // namespace

float Canvas::ScaleFactor() {
    return static_cast<float>(Screen::width()) / REFERENCE_WIDTH;
}

glm::vec2 Canvas::Size() {
    return {REFERENCE_WIDTH, REFERENCE_WIDTH * static_cast<float>(Screen::height()) /
                                 static_cast<float>(Screen::width())};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) {
    return screen / ScaleFactor();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    Layout();
}

void Canvas::Layout() {
    const glm::vec2 size = Size();
    // Setting the pose would make every matrix below stale, and the hit tests and the draw
    // rebuild them all.
    if (laidOut && size == laidOutSize && transform().worldVersion() == laidOutVersion) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    transform().SetPosition({size.x / 2, size.y / 2, 0});
    transform().SetRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalScale(glm::vec3(1));
    laidOut = true;
    laidOutSize = size;
    laidOutVersion = transform().worldVersion();
}

const std::vector<Canvas*>& Canvas::RootsInDrawOrder() {
    // Kept from call to call: the canvases are drawn and hit every frame.
    std::vector<Canvas*>& canvases = Runtime::Current().Service<CanvasOrder>().canvases;
    canvases.clear();
    SceneQuery::ForEach<Canvas>([&](Canvas& c) {
        // A canvas inside another draws as part of it.
        const GameObject* parent = c.gameObject().parent();
        if (c.enabled() && !(parent && parent->GetComponentInParent<Canvas>())) {
            canvases.push_back(&c);
        }
    });
    // A stable insertion sort: a handful of canvases, and std::stable_sort would allocate.
    for (size_t i = 1; i < canvases.size(); ++i) {
        for (size_t j = i; j > 0 && canvases[j - 1]->order > canvases[j]->order; --j) {
            std::swap(canvases[j - 1], canvases[j]);
        }
    }
    for (Canvas* canvas : canvases) canvas->Layout();
    return canvases;
}

size_t Canvas::RootIndexOf(const GameObject& object, const std::vector<Canvas*>& roots) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (size_t i = 0; i < roots.size(); ++i) {
            if (&roots[i]->gameObject() == o) return i;
        }
    }
    return roots.size();
}

void Canvas::ForEachGraphicInDrawOrder(const std::function<void(Graphic&, float)>& visit) {
    const std::vector<Canvas*>& roots = RootsInDrawOrder();
    CanvasOrder& kept = Runtime::Current().Service<CanvasOrder>();
    // From the runtime's lists rather than a cast of every component under the canvases:
    // below one canvas, search order is tree order.
    kept.groups.clear();
    SceneQuery::ForEach<CanvasGroup>([&](CanvasGroup& group) {
        // An object's components come together; its first group is the one that counts.
        const GameObject* object = &group.gameObject();
        if (kept.groups.empty() || kept.groups.back().object != object) {
            kept.groups.push_back({object, &group});
        }
    });
    std::sort(kept.groups.begin(), kept.groups.end(),
              [](const CanvasOrder::Group& a, const CanvasOrder::Group& b) {
                  return std::less<>()(a.object, b.object);
              });
    kept.path.clear();
    kept.drawn.clear();
    SceneQuery::ForEach<Graphic>([&](Graphic& graphic) {
        const CanvasOrder::Step& step = StepTo(kept, &graphic.gameObject(), roots);
        if (step.root < roots.size()) kept.drawn.push_back({&graphic, step.root, step.alpha});
    });
    // A handful of canvases: one pass over the graphics for each.
    for (size_t r = 0; r < roots.size(); ++r) {
        for (const CanvasOrder::Drawn& d : kept.drawn) {
            if (d.root == r) visit(*d.graphic, d.alpha);
        }
    }
}

}  // namespace engine
