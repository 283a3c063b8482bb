#include "engine/platform/InputQueue.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/platform/BackAction.h"
#include "engine/platform/MuteAction.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {

template <class Call>
void DeliverTo(GameObject& object, Call call) {
    // Indexes: a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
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

}  // namespace

void InputQueue::Dispatch() {
    if (queued.empty()) return;
    std::vector<Event> events;
    events.swap(queued);
    for (const Event& e : events) {
        if (e.kind == Kind::Cancel) {
            pressed = nullptr;
        } else if (e.kind == Kind::Back) {
            Runtime::Current().Service<BackAction>().Publish();
        } else if (e.kind == Kind::Mute) {
            Runtime::Current().Service<MuteAction>().Publish();
        } else if (e.kind == Kind::Click) {
            if (GameObject* target = GameObject::Find(e.target)) {
                DeliverTo(*target, [](PointerHandler& h) { h.OnPointerDown(); });
                ReleaseOn(*target, true);
            }
        } else if (e.kind == Kind::Press) {
            GameObject* target =
                e.atPosition ? UiRaycaster::TopmostAt(e.position) : GameObject::Find(e.target);
            pressed = target;
            if (target) DeliverTo(*target, [](PointerHandler& h) { h.OnPointerDown(); });
        } else {
            GameObject* target = pressed.Get();
            pressed = nullptr;
            if (!target) continue;
            // Decided before the up handlers run, as the pointer stood at the release.
            const bool over = !e.atPosition || UiRaycaster::TopmostAt(e.position) == target;
            ReleaseOn(*target, over);
        }
    }
}

}  // namespace engine
