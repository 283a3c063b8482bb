#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {

using Role = PointerHandler::FocusRole;

// Canvas pixels a focused element keeps from a scroll view's edges, room for its ring.
constexpr float SCROLL_MARGIN = 40;

// Whether any enabled pointer handler on the object takes `role`; with `all`, whether every
// one does (and there is one).
bool Takes(const GameObject& object, Role role, bool all) {
    bool any = false;
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
        if (!handler) continue;
        const bool takes = handler->focusRole() == role;
        if (takes && !all) return true;
        if (!takes && all) return false;
        any = any || takes;
    }
    return any;
}

bool Within(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

bool FullyTransparent(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group && group->enabled() && group->alpha() <= 0) return true;
    }
    return false;
}

// The nearest enabled scroll view above the object, if any.
ScrollRect* ScrollViewAbove(const GameObject& object) {
    for (GameObject* o = object.parent(); o; o = o->parent()) {
        ScrollRect* view = o->GetComponent<ScrollRect>();
        if (view && view->isActiveAndEnabled()) return view;
    }
    return nullptr;
}

bool OnScreen(glm::vec2 point) {
    const glm::vec2 size = Canvas::Size();
    return point.x >= 0 && point.y >= 0 && point.x <= size.x && point.y <= size.y;
}

// Whether a press at the object's middle reaches it; inside a scroll view, whether the view
// itself is uncovered where scrolling would bring the object.
bool Reachable(const GameObject& object) {
    const glm::vec2 middle = FocusNavigator::MiddleOf(object);
    const ScrollRect* view = ScrollViewAbove(object);
    if (!view) return OnScreen(middle) && Within(UiRaycaster::TopmostAtCanvas(middle), object);
    const RectTransform* viewport = view->GetComponent<RectTransform>();
    if (!viewport) return false;
    const auto [low, high] = viewport->WorldBounds();
    const glm::vec2 shown{middle.x,
                          std::clamp(middle.y, low.y + 1, std::max(low.y + 1, high.y - 1))};
    return OnScreen(shown) && Within(UiRaycaster::TopmostAtCanvas(shown), view->gameObject());
}

bool Candidate(const GameObject& object) {
    if (!object.activeInHierarchy() || !Takes(object, Role::Button, true)) return false;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || FullyTransparent(object)) return false;
    const auto [low, high] = rect->WorldBounds();
    // Popped away to nothing.
    if (high.x - low.x < 1 || high.y - low.y < 1) return false;
    return Reachable(object);
}

}  // namespace

FocusNavigator& FocusNavigator::Current() {
    return Runtime::Current().Service<FocusNavigator>();
}

GameObject* FocusNavigator::focused() const {
    GameObject* object = current.Get();
    return visible && object && IsCandidate(*object) ? object : nullptr;
}

void FocusNavigator::Show() {
    visible = true;
    GameObject* object = current.Get();
    if (object && IsCandidate(*object)) return;
    placed = false;
    PlaceAtMiddle();
}

void FocusNavigator::PlaceAtMiddle() {
    const std::vector<GameObject*> candidates = Candidates();
    const glm::vec2 middle = Canvas::Size() / 2.0f;
    GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (GameObject* candidate : candidates) {
        const glm::vec2 d = MiddleOf(*candidate) - middle;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    FocusOn(nearest);
}

void FocusNavigator::Hide() {
    visible = false;
    placed = false;
    current = nullptr;
}

void FocusNavigator::Move(Direction direction) {
    GameObject* from = focused();
    if (!from) {
        Show();
        return;
    }
    placed = true;
    if (GameObject* to = Nearest(MiddleOf(*from), direction, Candidates())) FocusOn(to);
}

void FocusNavigator::Refresh() {
    if (!visible) return;
    // Until the player moves it, the focus follows a screen's buttons as they come in.
    if (placed) {
        Show();
    } else {
        PlaceAtMiddle();
    }
}

void FocusNavigator::FocusOn(GameObject* object) {
    current = object;
    if (!object) return;
    const RectTransform* rect = object->GetComponent<RectTransform>();
    ScrollRect* view = ScrollViewAbove(*object);
    if (view && rect) view->ScrollIntoView(*rect, SCROLL_MARGIN);
}

bool FocusNavigator::PlayAreaLive() {
    const GameObject* top = UiRaycaster::TopmostAtCanvas(Canvas::Size() / 2.0f);
    return top && Takes(*top, Role::PlayArea, false);
}

bool FocusNavigator::IsCandidate(const GameObject& object) {
    return Candidate(object) && !PlayAreaLive();
}

std::vector<GameObject*> FocusNavigator::Candidates() {
    std::vector<GameObject*> found;
    if (PlayAreaLive()) return found;
    Canvas::ForEachInDrawOrder([&](GameObject& object, float) {
        if (Candidate(object)) found.push_back(&object);
    });
    return found;
}

GameObject* FocusNavigator::Nearest(glm::vec2 from, Direction direction,
                                    const std::vector<GameObject*>& candidates) {
    // The direction's axis and sign, in canvas pixels (y up).
    glm::vec2 along{0, 0};
    switch (direction) {
        case Direction::Up:
            along = {0, 1};
            break;
        case Direction::Down:
            along = {0, -1};
            break;
        case Direction::Left:
            along = {-1, 0};
            break;
        case Direction::Right:
            along = {1, 0};
            break;
    }
    const glm::vec2 across{along.y, along.x};
    GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (GameObject* candidate : candidates) {
        const glm::vec2 d = MiddleOf(*candidate) - from;
        const float ahead = d.x * along.x + d.y * along.y;
        const float aside = std::abs(d.x * across.x + d.y * across.y);
        // Within 45 degrees of the direction, and half a pixel ahead: a neighbour in the same
        // row is not above or below, nor is a far corner's button to the left.
        if (ahead < 0.5f || aside > ahead) continue;
        const float score = ahead + 2 * aside;
        if (score < best) {
            best = score;
            nearest = candidate;
        }
    }
    return nearest;
}

glm::vec2 FocusNavigator::MiddleOf(const GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return glm::vec2(object.transform().position());
    const auto [low, high] = rect->WorldBounds();
    return (low + high) / 2.0f;
}

}  // namespace engine
