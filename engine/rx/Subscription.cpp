/*
 * Ends subscriptions directly, by assignment or with a component, clearing or replacing each link
 * before acting on it, since disposing can run code that re-enters.
 */
#include "engine/rx/Subscription.h"

#include <utility>

#include "engine/core/Component.h"

namespace engine {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    std::shared_ptr<Disposable> previous = std::exchange(target, std::move(other.target));
    if (previous) previous->Dispose();
    return *this;
}

void Subscription::Dispose() {
    // Emptied first, so a dispose that re-enters through this object finds nothing to end.
    const std::shared_ptr<Disposable> held = std::move(target);
    if (held) held->Dispose();
}

void Subscription::AddTo(Component& component) && {
    if (!target) return;
    target->boundTo = &component;
    component.AddDestroyCallback(std::move(target), [](void* held) {
        auto* bound = static_cast<Disposable*>(held);
        // Cleared first, so a Finished reached during Dispose asks nothing of the component
        // already ending it.
        bound->boundTo = nullptr;
        bound->Dispose();
    });
}

void Disposable::Finished() {
    // Cleared before the release, which may destroy this object; when unbound, nothing happens.
    if (Component* owner = std::exchange(boundTo, nullptr)) owner->ReleaseDestroyCallback(this);
}

}  // namespace engine
