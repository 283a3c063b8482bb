#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineId.h"
#include "engine/core/TimerId.h"
#include "engine/core/Wait.h"

namespace engine {

class GameObject;
class Transform;

/// A behaviour attached to a GameObject. The lifecycle hooks are empty by default; a component
/// pays for Update only if it overrides it.
class Component : public Object {
  public:
    /// Inline: a stage frees thousands, most holding nothing but their id.
    ~Component() override = default;

    /// The object this component is attached to; valid for the component's whole life.
    GameObject& gameObject() const { return *owner; }
    /// Shortcut for gameObject().transform().
    Transform& transform() const;

    /// Whether the component wants its hooks called; disabling calls OnDisable when it was active.
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return isEnabled && !destroyed && onActiveObject; }

    /// First component of type T on the same object, or null.
    template <class T>
    T* GetComponent() const;

    /// Starts a resumable routine: runs its first step now, then resumes it once per frame when
    /// its wait is over. It stops when this object is deactivated or destroyed; on an inactive
    /// object nothing runs and 0 is returned.
    RoutineId StartRoutine(std::function<Wait()> step);
    /// Stops one routine of this component; a finished or unknown id is ignored.
    void StopRoutine(RoutineId id);
    /// Stops every routine started on this component.
    void StopAllRoutines();

    /// Calls fn after the given seconds of game time; dropped if this component is destroyed.
    TimerId Invoke(std::function<void()> fn, double seconds);
    /// Cancels every pending Invoke of this component.
    void CancelInvoke();

    /// Runs fn when this component is destroyed (after OnDestroy); how subscriptions and other
    /// lifetime-bound things end with it.
    void AddDestroyCallback(std::function<void()> fn);
    /// The same, calling end(target.get()): what a subscription bound with AddTo costs without
    /// a closure of its own.
    void AddDestroyCallback(std::shared_ptr<void> target, void (*end)(void*));
    /// Drops the callback added with `target` without calling it, releasing the target (which
    /// may destroy it): a bound one-shot subscription whose work is over. Ignored once this
    /// component is being destroyed, or for a target it does not hold.
    void ReleaseDestroyCallback(const void* target);

    /// Creation sequence number: lower means created earlier.
    uint64_t creationOrder() const { return creationSeq; }

  protected:
    Component() = default;

    // The empty defaults note that they ran, so the runtime learns which classes lack a hook
    // and stops calling it for them.
    /// At creation, once, before anything else.
    virtual void Awake() { baseHooksRun |= AWAKE_HOOK; }
    /// Each time the component becomes enabled on an active object (first right after Awake).
    virtual void OnEnable() { baseHooksRun |= ON_ENABLE_HOOK; }
    /// Once, at the start of the first frame in which it is active and enabled.
    virtual void Start() { baseHooksRun |= START_HOOK; }
    /// Once per frame while active and enabled.
    virtual void Update() { baseHooksRun |= UPDATE_HOOK; }
    /// Each time it stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    /// Once, when the object or component is destroyed.
    virtual void OnDestroy() {}

  private:
    friend class ComponentCast;
    friend class ComponentRegistry;
    friend class GameObject;
    friend class Runtime;

    /// Bits of baseHooksRun: the hooks whose empty default ran.
    static constexpr uint8_t AWAKE_HOOK = 1;
    static constexpr uint8_t ON_ENABLE_HOOK = 2;
    static constexpr uint8_t START_HOOK = 4;
    static constexpr uint8_t UPDATE_HOOK = 8;

    GameObject* owner = nullptr;
    uint64_t creationSeq = 0;
    uint32_t classIndex = 0;  // ComponentCast's number of its class, given as it is attached
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
    // Its object's activeInHierarchy, kept here so the registry's visits and the lifecycle's
    // checks read only the component.
    bool onActiveObject = true;
    // end called with target; kept in the order they were added.
    struct DestroyCallback {
        std::shared_ptr<void> target;
        void (*end)(void*);
        void operator()() const { end(target.get()); }
    };
    // What ends with the component: made on its first routine, Invoke or destroy callback, so
    // the many that never bind anything (most of a stage) hold, retire and free no lists.
    struct Bindings {
        static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* block, size_t bytes) noexcept {
            BlockPool::Free(block, bytes);
        }
        // Pooled: a stage's pieces bind and free thousands of these together.
        std::vector<DestroyCallback, PoolAllocator<DestroyCallback>> destroyCallbacks;
        std::vector<TimerId> invokes;
    };
    Bindings& Bind();
    void KeepDestroyCallback(DestroyCallback callback);

    std::unique_ptr<Bindings> bindings;
    uint8_t baseHooksRun = 0;  // the hooks of this component that ran the empty default
};

}  // namespace engine

// GameObject's definition, and with it Component::GetComponent's, comes with this header
// (through Transform's: an object holds its transform, so that one is needed first).
#include "engine/core/Transform.h"
