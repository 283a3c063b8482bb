#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FrameClock.h"
#include "engine/core/MessageLog.h"
#include "engine/core/ObjectId.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimerQueue.h"

namespace engine {

class Component;
class GameObject;

/// Everything one running game holds: clock, timers, routines, random numbers, scenes and
/// the component lists, plus the services of higher layers. The frame driver calls the phase
/// methods in the frame's order. One runtime is current at a time.
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime constructed last and not yet destroyed.
    static Runtime& Current() { return *current; }
    static bool HasCurrent() { return current != nullptr; }

    FrameClock& clock() { return frameClock; }
    TimerQueue& timers() { return timerQueue; }
    RoutineScheduler& routines() { return routineScheduler; }
    RandomGenerator& random() { return randomGenerator; }
    SceneManager& scenes() { return sceneManager; }
    /// Live components by type, for systems that visit one kind each frame.
    ComponentRegistry& components() { return componentRegistry; }
    /// Where the engine's messages go, with the program's name the front end gives it.
    MessageLog& messages() { return messageLog; }

    /// Per-runtime state of a higher layer, created on first use.
    template <class T>
    T& Service() {
        const size_t index = ServiceTypeIndex<T>();
        if (services.size() <= index) services.resize(index + 1);
        if (!services[index]) services[index] = std::make_unique<T>();
        return static_cast<T&>(*services[index]);
    }

    // Frame phases, in frame order (the frame driver calls them).
    /// Starts frame n + 1 of `delta` seconds.
    void BeginFrame(double delta) {
        frameClock.BeginFrame(delta);
        inFrame = true;
    }
    /// After the frame's last phase; between frames a scene may be built at once.
    void EndFrame() { inFrame = false; }
    /// Between BeginFrame and EndFrame.
    bool isInFrame() const { return inFrame; }
    /// Start of every enabled, active component that has not started, in creation order.
    void StartPending();
    /// Update of every started component on an active object, in creation order.
    void UpdateComponents();
    /// Timers and delayed calls that are due.
    void RunTimers() { timerQueue.RunDue(); }
    /// Routines whose wait is over.
    void ResumeRoutines() { routineScheduler.ResumeDue(); }
    /// Deferred destruction: OnDisable, OnDestroy, lifetime callbacks, then the memory.
    void FlushDestroyed();
    /// Scene loading: progress, held activation, activation, unloading.
    void ProcessSceneLoads() { sceneManager.ProcessLoads(); }
    /// Application quit: every object deactivated and destroyed.
    void Shutdown();

    /// Number of live components (for tests and tools).
    size_t componentCount() const { return liveComponents; }

  private:
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    /// Object trees built between BeginBuild and the matching EndBuild are awoken together.
    void BeginBuild() {
        if (buildDepth++ == 0) ++buildSerial;
    }
    void EndBuild();
    bool building() const { return buildDepth > 0; }
    void NoteBuiltRoot(GameObject& object);
    void OnComponentAttached(Component& component);
    void Awaken(GameObject& object);
    void AwakenComponent(Component& component);
    void ComponentActivityChanged(Component& component, bool nowActive);
    /// `isGameObject` tells which of the two it is, so the flush casts without a search.
    void RequestDestroy(ObjectId id, bool isGameObject);
    /// Runs the destruction hooks of an object tree; DetachDestroyed takes it out of its
    /// parent and FreeDestroyed frees it.
    void DestroyTree(GameObject& object);
    /// Takes the destroyed trees out of their parents, one pass per parent: a stage's tiles
    /// are thousands of siblings, each searched for in turn otherwise.
    void DetachDestroyed();
    void DestroyComponent(Component& component);
    /// OnDestroy, then everything bound to the component ends.
    void Retire(Component& component);
    /// Its Invokes, routines and destroy callbacks end (for one that has any).
    void EndBindings(Component& component);
    void FreeDestroyed();
    /// The hooks (Component's *_HOOK bits) learnt to be the empty default for this class.
    static uint8_t EmptyHooksOf(uint32_t classIndex) {
        return classIndex < emptyHooks.size() ? emptyHooks[classIndex] : 0;
    }
    /// Learns the empty hooks a component of the class has just run.
    static void LearnEmptyHooks(const Component& component);

    static Runtime* current;
    Runtime* previous;

    FrameClock frameClock;
    MessageLog messageLog;
    TimerQueue timerQueue{frameClock};
    RoutineScheduler routineScheduler{frameClock};
    RandomGenerator randomGenerator;
    std::vector<Component*> pendingStart;
    std::vector<Component*> updatables;  // started, sorted by creation order
    struct DestroyRequest {
        ObjectId id;
        bool isGameObject;
    };
    std::vector<DestroyRequest> destroyQueue;
    std::vector<std::unique_ptr<GameObject>> detachedObjects;  // freed at the end of a flush
    std::vector<std::vector<std::unique_ptr<GameObject>>*> siblingsToSweep;  // of destroyed trees
    std::vector<std::unique_ptr<Component>> detachedComponents;              // likewise
    bool listsNeedCompaction = false;
    int buildDepth = 0;
    uint32_t buildSerial =
        0;  // numbers the outermost builds; objects keep the one they were made in
    bool inFrame = false;
    std::vector<ObjectId> builtRoots;
    std::vector<ObjectId> builtComponents;
    // How much of each list the builds being awoken now cover; a build ending inside those
    // awakens what lies beyond.
    size_t rootsNoted = 0;
    size_t componentsNoted = 0;
    std::vector<GameObject*> destroyedTree;  // DestroyTree's lists, kept between calls
    std::vector<Component*> destroyedActive;
    // By ComponentCast's class number. What a class's code lacks holds for the whole process,
    // so a runtime made later (a test's, a benchmark's) starts from what earlier ones learnt.
    static inline std::vector<uint8_t> emptyHooks;
    uint64_t nextCreationSeq = 1;
    size_t liveComponents = 0;
    std::vector<std::unique_ptr<RuntimeService>> services;
    ComponentRegistry componentRegistry{sceneManager};  // outlives the scenes' teardown
    SceneManager sceneManager;  // emptied by Shutdown before any member goes
};

}  // namespace engine
