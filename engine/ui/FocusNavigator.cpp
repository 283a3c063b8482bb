#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeService.h"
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
    for (Component* component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        const auto* handler = dynamic_cast<const PointerHandler*>(component);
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

// Where a press must reach for the object to count as reachable, and what it must land in:
// its middle and the object itself; inside a scroll view, the point of the view that scrolling
// would bring the object to, and the view. Nothing when that point is off the screen.
struct Reach {
    glm::vec2 point;
    const GameObject* within;
};

std::optional<Reach> ReachOf(const GameObject& object) {
    const glm::vec2 middle = FocusNavigator::MiddleOf(object);
    const ScrollRect* view = ScrollViewAbove(object);
    const RectTransform* viewport = view ? view->GetComponent<RectTransform>() : nullptr;
    Reach reach{middle, &object};
    if (view && !viewport) return std::nullopt;
    if (viewport) {
        const auto [low, high] = viewport->WorldBounds();
        reach = {{middle.x, std::clamp(middle.y, low.y + 1, std::max(low.y + 1, high.y - 1))},
                 &view->gameObject()};
    }
    if (!OnScreen(reach.point)) return std::nullopt;
    return reach;
}

bool Reachable(const GameObject& object) {
    const std::optional<Reach> reach = ReachOf(object);
    return reach && Within(UiRaycaster::TopmostAtCanvas(reach->point), *reach->within);
}

// Whether the element has a size to show: popped away to nothing, it has not.
bool HasArea(const RectTransform& rect) {
    const auto [low, high] = rect.WorldBounds();
    return high.x - low.x >= 1 && high.y - low.y >= 1;
}

// All a candidate needs but the press that reaches it, which costs most to find out.
bool Eligible(const GameObject& object) {
    if (!object.activeInHierarchy() || !Takes(object, Role::Button, true)) return false;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect && !FullyTransparent(object) && HasArea(*rect);
}

// An element whose enabled pointer handlers all take the Button role, with what ranks it.
struct Ranked {
    GameObject* object;
    bool button;
    float score;
    size_t canvas;  // the place of its canvas in drawing order
    size_t order;   // its place in the handlers' search order
};

// Kept from call to call: the focus looks for its start every frame until it is moved.
struct FocusScratch : RuntimeService {
    std::vector<Ranked> ranked;
};

// The candidate with the lowest score (negative: ruled out), the first in drawing order on a
// tie. Only the elements with pointer handlers are visited, and they are ranked first, so only
// the few best are asked whether a press reaches them: a screen of a hundred buttons costs a
// raycast or two, not a hundred.
template <class Score>
GameObject* Best(Score score) {
    if (FocusNavigator::PlayAreaLive()) return nullptr;
    std::vector<Ranked>& ranked = Runtime::Current().Service<FocusScratch>().ranked;
    ranked.clear();
    // An object's handlers come one after another in the list.
    Runtime::Current().components().ForEachActiveComponent<PointerHandler>([&](Component& c) {
        if (!c.enabled()) return;
        const bool button = dynamic_cast<const PointerHandler&>(c).focusRole() == Role::Button;
        if (!ranked.empty() && ranked.back().object == &c.gameObject()) {
            ranked.back().button = ranked.back().button && button;
        } else {
            ranked.push_back({&c.gameObject(), button, 0, 0, ranked.size()});
        }
    });
    const std::vector<Canvas*>& roots = Canvas::RootsInDrawOrder();
    std::erase_if(ranked, [&](Ranked& r) {
        const RectTransform* rect = r.object->GetComponent<RectTransform>();
        if (!r.button || !rect || !HasArea(*rect)) return true;
        r.canvas = Canvas::RootIndexOf(*r.object, roots);
        r.score = score(FocusNavigator::MiddleOf(*r.object));
        return r.canvas == roots.size() || r.score < 0;
    });
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.score != b.score) return a.score < b.score;
        return a.canvas != b.canvas ? a.canvas < b.canvas : a.order < b.order;
    });
    for (const Ranked& r : ranked) {
        if (!FullyTransparent(*r.object) && Reachable(*r.object)) return r.object;
    }
    return nullptr;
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
    PlaceAtStart();
}

void FocusNavigator::PlaceAtStart() {
    if (GameObject* start = preferred.Get(); start && IsCandidate(*start)) {
        FocusOn(start);
        return;
    }
    const glm::vec2 middle = Canvas::Size() / 2.0f;
    FocusOn(Best([middle](glm::vec2 at) {
        const glm::vec2 d = at - middle;
        return d.x * d.x + d.y * d.y;
    }));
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
    if (GameObject* to = Nearest(MiddleOf(*from), direction)) FocusOn(to);
}

void FocusNavigator::Refresh() {
    if (!visible) return;
    // Until the player moves it, the focus follows a screen's buttons as they come in.
    if (placed) {
        Show();
    } else {
        PlaceAtStart();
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
    if (!Eligible(object)) return false;
    const std::optional<Reach> reach = ReachOf(object);
    if (!reach) return false;
    // Both presses in one walk of the screen: this runs every frame the focus shows.
    const glm::vec2 points[] = {reach->point, Canvas::Size() / 2.0f};
    GameObject* found[] = {nullptr, nullptr};
    UiRaycaster::TopmostAtCanvas(points, found, 2);
    return Within(found[0], *reach->within) &&
           !(found[1] && Takes(*found[1], Role::PlayArea, false));
}

GameObject* FocusNavigator::Nearest(glm::vec2 from, Direction direction) {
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
    return Best([from, along, across](glm::vec2 at) {
        const glm::vec2 d = at - from;
        const float ahead = d.x * along.x + d.y * along.y;
        const float aside = std::abs(d.x * across.x + d.y * across.y);
        // Within 45 degrees of the direction, and half a pixel ahead: a neighbour in the same
        // row is not above or below, nor is a far corner's button to the left.
        if (ahead < 0.5f || aside > ahead) return -1.0f;
        return ahead + 2 * aside;
    });
}

glm::vec2 FocusNavigator::MiddleOf(const GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return glm::vec2(object.transform().position());
    const auto [low, high] = rect->WorldBounds();
    return (low + high) / 2.0f;
}

}  // namespace engine
