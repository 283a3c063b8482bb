#include "engine/platform/InputQueue.h"

#include "engine/core/Component.h"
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

}  // namespace

void InputQueue::Dispatch() {
    if (queued.empty()) return;
    std::vector<Event> events;
    events.swap(queued);
    for (const Event& e : events) {
        if (e.kind == Kind::Cancel) {
            pressed = nullptr;
        } else if (e.kind == Kind::Click) {
            if (GameObject* target = GameObject::Find(e.target)) {
                DeliverTo(*target, [](PointerHandler& h) { h.OnPointerDown(); });
                if (target->activeInHierarchy()) {
                    DeliverTo(*target, [](PointerHandler& h) { h.OnPointerUp(); });
                }
            }
        } else if (e.kind == Kind::Press) {
            GameObject* target =
                e.atPosition ? UiRaycaster::TopmostAt(e.position) : GameObject::Find(e.target);
            pressed = target;
            if (target) DeliverTo(*target, [](PointerHandler& h) { h.OnPointerDown(); });
        } else {
            GameObject* target = pressed.Get();
            pressed = nullptr;
            if (target && target->activeInHierarchy()) {
                DeliverTo(*target, [](PointerHandler& h) { h.OnPointerUp(); });
            }
        }
    }
}

}  // namespace engine
