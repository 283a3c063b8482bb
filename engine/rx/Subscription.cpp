#include "engine/rx/Subscription.h"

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
    component.AddDestroyCallback(std::move(target),
                                 [](void* held) { static_cast<Disposable*>(held)->Dispose(); });
}

}  // namespace engine
