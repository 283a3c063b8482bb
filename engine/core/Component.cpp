#include "engine/core/Component.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Transform& Component::transform() const {
    return owner->transform();
}

void Component::SetEnabled(bool value) {
    if (value == isEnabled) return;
    isEnabled = value;
    if (owner->activeInHierarchy()) Runtime::Current().ComponentActivityChanged(*this, value);
}

RoutineId Component::StartRoutine(std::function<Wait()> step) {
    if (!owner->activeInHierarchy()) return 0;  // deactivation stops routines; none start
    Bind();  // marks it as one whose routines are stopped when it goes
    return Runtime::Current().routines().Start(GetObjectId(), std::move(step));
}

void Component::StopRoutine(RoutineId id) {
    Runtime::Current().routines().Stop(id);
}

void Component::StopAllRoutines() {
    Runtime::Current().routines().StopAllOf(GetObjectId());
}

TimerId Component::Invoke(std::function<void()> fn, double seconds) {
    TimerQueue& timers = Runtime::Current().timers();
    std::vector<TimerId>& invokes = Bind().invokes;
    // Forget finished calls so a long-lived component does not pile them up.
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(),
                                 [&](TimerId id) { return !timers.IsPending(id); }),
                  invokes.end());
    const TimerId id = timers.Schedule(seconds, std::move(fn), GetObjectId());
    invokes.push_back(id);
    return id;
}

void Component::CancelInvoke() {
    if (!bindings || bindings->invokes.empty()) return;
    TimerQueue& timers = Runtime::Current().timers();
    for (TimerId id : bindings->invokes) timers.Cancel(id);
    bindings->invokes.clear();
}

void Component::AddDestroyCallback(std::function<void()> fn) {
    using Fn = std::function<void()>;
    KeepDestroyCallback({std::allocate_shared<Fn>(PoolAllocator<Fn>(), std::move(fn)),
                         [](void* held) { (*static_cast<Fn*>(held))(); }});
}

void Component::AddDestroyCallback(std::shared_ptr<void> target, void (*end)(void*)) {
    KeepDestroyCallback({std::move(target), end});
}

void Component::ReleaseDestroyCallback(const void* target) {
    if (destroyed || !bindings) return;
    auto& destroyCallbacks = bindings->destroyCallbacks;
    // From the back: the most recent bindings are the ones that finish soonest.
    for (size_t i = destroyCallbacks.size(); i-- > 0;) {
        if (destroyCallbacks[i].target.get() != target) continue;
        const std::shared_ptr<void> released = std::move(destroyCallbacks[i].target);
        destroyCallbacks.erase(destroyCallbacks.begin() + static_cast<std::ptrdiff_t>(i));
        return;  // `released` goes last, once the list is consistent
    }
}

void Component::KeepDestroyCallback(DestroyCallback callback) {
    if (destroyed) {
        callback();  // already gone: whatever is bound to it ends now
        return;
    }
    auto& destroyCallbacks = Bind().destroyCallbacks;
    // Most components bind a few subscriptions: one allocation for them, not three.
    if (destroyCallbacks.empty()) destroyCallbacks.reserve(4);
    destroyCallbacks.push_back(std::move(callback));
}

Component::Bindings& Component::Bind() {
    if (!bindings) bindings = std::make_unique<Bindings>();
    return *bindings;
}

}  // namespace engine
