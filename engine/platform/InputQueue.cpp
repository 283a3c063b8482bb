/*
 * Delivers the input gathered since the last frame, in the order it was queued. Dispatch takes the
 * whole queue and routes each event: pointer events to the element found by raycast or by name,
 * focus events to the FocusNavigator, and back, mute and file events to runtime services. The
 * current press outlives a single event and a frame in pressed, with the object it drags in
 * dragging. Both are looked up and checked for null at each use, since handlers run in between.
 */
#include "engine/platform/InputQueue.h"

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/platform/BackAction.h"
#include "engine/platform/MuteAction.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollHandler.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {

template <class Call>
void DeliverTo(GameObject& object, Call call) {
    // Indexes: a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i];
        // Asked at each component's turn, so one that an earlier handler disabled is skipped.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(c)) call(*handler);
    }
}

// Up, then click if the release counts as one; each only while the element is active, since
// a handler may deactivate it.
void ReleaseOn(GameObject& target, bool click) {
    if (!target.activeInHierarchy()) return;
    DeliverTo(target, [](PointerHandler& h) { h.OnPointerUp(); });
    if (click && target.activeInHierarchy()) {
        DeliverTo(target, [](PointerHandler& h) { h.OnPointerClick(); });
    }
}

// The first enabled ScrollHandler on the object or its ancestors, and its object.
ScrollHandler* ScrollHandlerAbove(GameObject& object, GameObject** owner) {
    // Goes from the object outwards, so an inner scroll area wins over the one around it. When
    // nothing is found, owner is left untouched.
    for (GameObject* o = &object; o; o = o->parent()) {
        for (Component* component : o->components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<ScrollHandler*>(component)) {
                if (owner) *owner = o;
                return handler;
            }
        }
    }
    return nullptr;
}

// Press, release and click in one go, as a click of the element would be.
void ClickObject(GameObject& target) {
    DeliverTo(target, [](PointerHandler& h) { h.OnPointerDown(); });
    ReleaseOn(target, true);
}

glm::vec2 ScreenMiddle() {
    return {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
}

}  // namespace

void InputQueue::DeliverPress(const Event& e) {
    GameObject* target =
        e.atPosition ? UiRaycaster::TopmostAt(e.position) : GameObject::Find(e.target);
    // Stored even when null: a press on empty space replaces the press before it, and its release
    // then does nothing.
    pressed = target;
    pressedAtPosition = e.atPosition;
    // Until a drag begins this stays at the point of the press, from which DeliverMove measures
    // the threshold.
    lastPosition = e.position;
    dragging = nullptr;
    if (target) DeliverTo(*target, [](PointerHandler& h) { h.OnPointerDown(); });
}

void InputQueue::DeliverFocusPress(const Event& e) {
    FocusNavigator& focus = FocusNavigator::Current();
    // A focused element takes the press of both kinds. ClickObject leaves pressed alone, so a
    // pointer press held elsewhere goes on.
    if (GameObject* target = focus.focused()) {
        ClickObject(*target);
    } else if (e.kind == Kind::KeyPress) {
        // Stays held until the release that the key queues when it comes up; a pad button queues
        // none, so the tap below is finished on the spot.
        DeliverPress(e);
    } else if (FocusNavigator::PlayAreaLive()) {
        // A tap, as the play key's press and release would make it.
        const Event tap{Kind::Press, {}, true, ScreenMiddle()};
        DeliverPress(tap);
        GameObject* target = pressed.Get();
        pressed = nullptr;
        // The raycast runs after the down handlers, so if one of them put another element on top,
        // the target gets its up but no click.
        if (target) ReleaseOn(*target, UiRaycaster::TopmostAt(tap.position) == target);
    } else {
        focus.Show();
    }
}

void InputQueue::DeliverMove(glm::vec2 position) {
    GameObject* target = pressed.Get();
    // A press made by name has no starting point to measure a drag from.
    if (!target || !pressedAtPosition) return;
    const float scale = Canvas::ScaleFactor();
    if (!dragging) {
        // At scale 2 the threshold is 48 screen pixels. A move to 30 away returns without touching
        // lastPosition, so small moves add up; one to 50 away starts the drag, and its first
        // OnDrag carries the whole distance, 25 canvas pixels.
        if (glm::distance(position, lastPosition) < DRAG_THRESHOLD * scale) return;
        GameObject* owner = nullptr;
        // With nothing to scroll the press stays an ordinary one and can still end in a click.
        if (!ScrollHandlerAbove(*target, &owner)) return;
        dragging = owner;
    }
    GameObject* owner = dragging.Get();
    // Searched again at each move, because the handler may have been disabled since the last one.
    // The position below advances even when no handler is found, so a later OnDrag does not jump.
    ScrollHandler* handler = owner ? ScrollHandlerAbove(*owner, nullptr) : nullptr;
    if (handler) handler->OnDrag((position - lastPosition) / scale);
    lastPosition = position;
}

void InputQueue::Dispatch() {
    // Runs before the early return, so the focus is refreshed in frames without input too.
    FocusNavigator::Current().Refresh();
    if (queued.empty()) return;
    std::vector<Event> events;
    // Handlers may queue more input while the loop runs. It lands in the emptied queue and waits
    // for the next Dispatch, and the vector being walked never changes.
    events.swap(queued);
    std::vector<DroppedFile> files;
    files.swap(drops);
    size_t nextFile = 0;
    for (const Event& e : events) {
        if (e.kind == Kind::Cancel) {
            pressed = nullptr;
            dragging = nullptr;
        } else if (e.kind == Kind::Move) {
            DeliverMove(e.position);
        } else if (e.kind == Kind::Wheel) {
            GameObject* target = UiRaycaster::TopmostAt(e.position);
            ScrollHandler* handler = target ? ScrollHandlerAbove(*target, nullptr) : nullptr;
            if (handler) handler->OnScroll(e.notches);
        } else if (e.kind == Kind::Back || e.kind == Kind::PadBack) {
            if (e.kind == Kind::PadBack) FocusNavigator::Current().Show();
            Runtime::Current().Service<BackAction>().Publish();
        } else if (e.kind == Kind::Mute) {
            Runtime::Current().Service<MuteAction>().Publish();
        } else if (e.kind == Kind::Drop) {
            // Drop adds one file and one event together, so the nth Drop event belongs to the nth
            // file.
            Runtime::Current().Service<FileDrop>().Publish(files[nextFile++]);
        } else if (e.kind == Kind::Click) {
            if (GameObject* target = GameObject::Find(e.target)) ClickObject(*target);
        } else if (e.kind == Kind::Press) {
            FocusNavigator::Current().Hide();
            DeliverPress(e);
        } else if (e.kind == Kind::Navigate) {
            FocusNavigator::Current().Move(e.direction);
        } else if (e.kind == Kind::PadPress || e.kind == Kind::KeyPress) {
            DeliverFocusPress(e);
        } else {
            GameObject* target = pressed.Get();
            // Read before dragging is cleared, because the release of a drag gives an up but no
            // click.
            const bool dragged = static_cast<bool>(dragging);
            // Cleared before the handlers run, so HasPressHeld is already false inside them.
            pressed = nullptr;
            dragging = nullptr;
            if (!target) continue;
            // Decided before the up handlers run, as the pointer stood at the release.
            const bool over = !e.atPosition || UiRaycaster::TopmostAt(e.position) == target;
            // Pressing a button and letting go beside it gives it the up alone; a release without
            // a position counts as over it.
            ReleaseOn(*target, over && !dragged);
        }
    }
}

}  // namespace engine
