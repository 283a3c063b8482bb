#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/RuntimeService.h"
#include "engine/core/SceneQuery.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct CanvasOrder : RuntimeService {
    std::vector<Canvas*> canvases;
};

void Visit(GameObject& object, float alpha, const std::function<void(GameObject&, float)>& visit) {
    if (!object.activeInHierarchy()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
        if (group->enabled()) alpha *= group->alpha();
    }
    visit(object, alpha);
    // Indexes: a visitor may add children.
    for (size_t i = 0; i < object.childCount(); ++i) Visit(object.GetChild(i), alpha, visit);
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

void Canvas::ForEachInDrawOrder(const std::function<void(GameObject&, float)>& visit) {
    const std::vector<Canvas*>& canvases = RootsInDrawOrder();
    // Indexes: a visitor that hit-tests rebuilds the list (to the same canvases).
    for (size_t i = 0; i < canvases.size(); ++i) Visit(canvases[i]->gameObject(), 1.0f, visit);
}

}  // namespace engine
