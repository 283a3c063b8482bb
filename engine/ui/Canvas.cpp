#include "engine/ui/Canvas.h"

#include <algorithm>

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
    struct Drawn {
        Graphic* graphic;
        size_t root;
        float alpha;
    };
    std::vector<Group> groups;     // the first group of each object, in search order
    std::vector<Drawn> drawn;      // the graphics below a root, in search order
    std::vector<float> pathAlpha;  // the group alphas met on the way up from an object
};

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
    // From the runtime's lists rather than a walk of every component under the canvases: below
    // one canvas, search order is tree order, and the few groups are matched by object.
    kept.groups.clear();
    SceneQuery::ForEach<CanvasGroup>([&](CanvasGroup& group) {
        const GameObject* object = &group.gameObject();
        if (kept.groups.empty() || kept.groups.back().object != object) {
            kept.groups.push_back({object, &group});
        }
    });
    kept.drawn.clear();
    const GameObject* last = nullptr;
    size_t root = roots.size();
    float alpha = 1.0f;
    SceneQuery::ForEach<Graphic>([&](Graphic& graphic) {
        const GameObject* object = &graphic.gameObject();
        if (object != last) {
            last = object;
            kept.pathAlpha.clear();
            root = roots.size();
            for (const GameObject* o = object; o && root == roots.size(); o = o->parent()) {
                for (const CanvasOrder::Group& g : kept.groups) {
                    if (g.object == o) {
                        if (g.group->enabled()) kept.pathAlpha.push_back(g.group->alpha());
                        break;
                    }
                }
                for (size_t i = 0; i < roots.size(); ++i) {
                    if (&roots[i]->gameObject() == o) root = i;
                }
            }
            // Multiplied from the canvas down, as the alphas compound.
            alpha = 1.0f;
            for (size_t i = kept.pathAlpha.size(); i > 0; --i) alpha *= kept.pathAlpha[i - 1];
        }
        if (root < roots.size()) kept.drawn.push_back({&graphic, root, alpha});
    });
    // A handful of canvases: one pass over the graphics for each.
    for (size_t r = 0; r < roots.size(); ++r) {
        for (const CanvasOrder::Drawn& d : kept.drawn) {
            if (d.root == r) visit(*d.graphic, d.alpha);
        }
    }
}

}  // namespace engine
