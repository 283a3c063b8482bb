#include "engine/core/Runtime.h"

#include <algorithm>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/OwnedList.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Build and destruction lists are taken for the call and handed back after, so the next
// build reuses their memory; a call re-entered meanwhile finds the spare taken and makes its own.
template <class T>
std::vector<T> TakeScratch(std::vector<T>& spare) {
    std::vector<T> taken;
    taken.swap(spare);
    return taken;
}

template <class T>
void GiveBackScratch(std::vector<T>& spare, std::vector<T>& used) {
    used.clear();
    if (spare.empty() && used.capacity() > spare.capacity()) spare.swap(used);
}

}  // namespace

Runtime* Runtime::current = nullptr;

Runtime::Runtime() : previous(current) {
    current = this;
}

Runtime::~Runtime() {
    Shutdown();
    services.clear();
    current = previous;
}

void Runtime::EndBuild() {
    if (--buildDepth > 0) return;
    // A build that a hook starts meanwhile notes its trees after this one's and awakens them
    // itself before this one goes on. By index: those notes may move the lists.
    const size_t rootsFrom = rootsNoted;
    const size_t componentsFrom = componentsNoted;
    rootsNoted = builtRoots.size();
    componentsNoted = builtComponents.size();
    for (size_t i = rootsFrom; i < rootsNoted; ++i) {
        auto* object = static_cast<GameObject*>(ObjectRegistry::Lookup(builtRoots[i]));
        if (object) Awaken(*object);
    }
    // Components added during the build to objects outside it.
    for (size_t i = componentsFrom; i < componentsNoted; ++i) {
        auto* component = static_cast<Component*>(ObjectRegistry::Lookup(builtComponents[i]));
        if (component) AwakenComponent(*component);
    }
    builtRoots.resize(rootsFrom);
    builtComponents.resize(componentsFrom);
    rootsNoted = rootsFrom;
    componentsNoted = componentsFrom;
}

void Runtime::NoteBuiltRoot(GameObject& object) {
    builtRoots.push_back(object.GetObjectId());
}

void Runtime::OnComponentAttached(Component& component) {
    component.creationSeq = nextCreationSeq++;
    ++liveComponents;
    componentRegistry.Added(component);
    if (component.owner->destroyed) {
        Retire(component);  // added by a destruction hook: it goes with its object
        return;
    }
    // A class learnt to have neither Start nor Update has nothing to start.
    constexpr uint8_t startless = Component::START_HOOK | Component::UPDATE_HOOK;
    if ((EmptyHooksOf(component.classIndex) & startless) != startless) {
        pendingStart.push_back(&component);
    }
    if (building()) {
        // One on an object made in this build is awoken with the object.
        if (component.owner->builtIn != buildSerial) {
            builtComponents.push_back(component.GetObjectId());
        }
    } else {
        AwakenComponent(component);
    }
}

void Runtime::Awaken(GameObject& object) {
    // Indexes, not iterators: Awake may add components and children.
    for (size_t i = 0; i < object.componentList.size(); ++i) {
        AwakenComponent(*object.componentList[i]);
    }
    for (size_t i = 0; i < object.children.size(); ++i) Awaken(*object.children[i]);
}

void Runtime::AwakenComponent(Component& component) {
    if (component.awoken || component.destroyed) return;
    component.awoken = true;
    const uint8_t empty = EmptyHooksOf(component.classIndex);
    if (!(empty & Component::AWAKE_HOOK)) component.Awake();
    if (!(empty & Component::ON_ENABLE_HOOK) && component.isActiveAndEnabled()) {
        component.OnEnable();
    }
    if (component.baseHooksRun & ~empty) LearnEmptyHooks(component);
}

void Runtime::LearnEmptyHooks(const Component& component) {
    if (emptyHooks.size() <= component.classIndex) emptyHooks.resize(component.classIndex + 1, 0);
    emptyHooks[component.classIndex] |= component.baseHooksRun;
}

void Runtime::ComponentActivityChanged(Component& component, bool nowActive) {
    if (!component.awoken || component.destroyed) return;
    if (nowActive) {
        component.OnEnable();
    } else {
        component.OnDisable();
    }
}

void Runtime::StartPending() {
    // Components created during this step are appended and start next frame.
    const size_t count = pendingStart.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart[i];
        if (c->destroyed) continue;
        if (!c->awoken || !c->isActiveAndEnabled()) {
            pendingStart[kept++] = c;
            continue;
        }
        c->started = true;
        const uint8_t empty = EmptyHooksOf(c->classIndex);
        if (empty & Component::UPDATE_HOOK) {
            // Its class runs the empty Update: it would be called once and dropped.
        } else if (updatables.empty() ||
                   (updatables.back() && updatables.back()->creationSeq < c->creationSeq)) {
            updatables.push_back(c);  // the usual case: made after everything started so far
        } else {
            auto at = std::upper_bound(
                updatables.begin(), updatables.end(), c->creationSeq,
                [](uint64_t seq, const Component* u) { return u && seq < u->creationSeq; });
            updatables.insert(at, c);
        }
        if (!(empty & Component::START_HOOK)) {
            c->Start();
            if (c->baseHooksRun & ~empty) LearnEmptyHooks(*c);
        }
    }
    for (size_t i = count; i < pendingStart.size(); ++i) pendingStart[kept++] = pendingStart[i];
    pendingStart.resize(kept);
}

void Runtime::UpdateComponents() {
    for (size_t i = 0; i < updatables.size(); ++i) {
        Component* c = updatables[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        c->Update();
        if (c->baseHooksRun & Component::UPDATE_HOOK) {
            // The base Update ran: this component's class has none, so stop calling it, and
            // do not list the class's later components.
            updatables[i] = nullptr;
            listsNeedCompaction = true;
            LearnEmptyHooks(*c);
        }
    }
}

void Runtime::RequestDestroy(ObjectId id, bool isGameObject) {
    destroyQueue.push_back({id, isGameObject});
}

void Runtime::FlushDestroyed() {
    while (!destroyQueue.empty()) {
        std::vector<DestroyRequest> batch;
        batch.swap(destroyQueue);
        for (const DestroyRequest& request : batch) {
            Object* object = ObjectRegistry::Lookup(request.id);
            if (!object) continue;
            if (request.isGameObject) {
                auto& go = static_cast<GameObject&>(*object);
                if (!go.destroyed) DestroyTree(go);
            } else {
                auto& component = static_cast<Component&>(*object);
                if (!component.destroyed) DestroyComponent(component);
            }
        }
        DetachDestroyed();
    }
    FreeDestroyed();
}

namespace {

void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i) CollectTree(root.GetChild(i), out);
}

}  // namespace

void Runtime::DestroyTree(GameObject& root) {
    // Hooks may add children or components to the dying tree: collect again until a pass
    // finds nothing new, so everything made meanwhile is retired with it, never freed unseen.
    std::vector<GameObject*> tree = TakeScratch(destroyedTree);
    std::vector<Component*> active = TakeScratch(destroyedActive);
    // Most trees are a childless root (a stage's tiles): it is its own list, none collected.
    GameObject* const lone = &root;
    std::span<GameObject* const> objects(&lone, 1);
    for (size_t retired = 0;;) {
        const uint64_t changes = componentRegistry.changeCount();
        if (!root.children.empty()) {
            tree.clear();
            CollectTree(root, tree);
            objects = tree;
        }
        active.clear();
        // Inactive first, so an OnDisable that deactivates its object cannot disable twice.
        // An object's own transform (always first) has empty hooks: it is only deactivated.
        for (GameObject* object : objects) {
            const bool fresh = !object->destroyed;
            object->destroyed = true;
            object->isActiveInHierarchy = false;
            GameObject::ComponentList& list = object->componentList;
            list[0]->onActiveObject = false;
            for (size_t i = 1; i < list.size(); ++i) {
                Component* c = list[i];
                if (fresh && c->awoken && c->isActiveAndEnabled()) active.push_back(c);
                c->onActiveObject = false;
            }
        }
        for (Component* c : active) c->OnDisable();
        size_t now = 0;
        for (GameObject* object : objects) {
            for (size_t i = 0; i < object->componentList.size(); ++i) {
                Component& c = *object->componentList[i];
                if (!c.destroyed) Retire(c);
                ++now;
            }
        }
        // Unchanged by the hooks: another pass would find what this one did.
        if (now == retired || componentRegistry.changeCount() == changes) break;
        retired = now;
    }
    for (GameObject* object : objects) ObjectRegistry::Unregister(object->GetObjectId());
    auto* siblings = root.parentObject ? &root.parentObject->children : &root.ownerScene->roots;
    // Siblings are mostly destroyed in a row: the last one noted is the usual match.
    if ((siblingsToSweep.empty() || siblingsToSweep.back() != siblings) &&
        std::find(siblingsToSweep.begin(), siblingsToSweep.end(), siblings) ==
            siblingsToSweep.end()) {
        siblingsToSweep.push_back(siblings);
    }
    GiveBackScratch(destroyedTree, tree);
    GiveBackScratch(destroyedActive, active);
}

void Runtime::DetachDestroyed() {
    // Parents outlive this: a destroyed one is only freed by FreeDestroyed.
    for (auto* siblings : siblingsToSweep) {
        size_t kept = 0;
        for (auto& child : *siblings) {
            if (child->destroyed) {
                child->parentObject = nullptr;
                detachedObjects.push_back(std::move(child));
            } else {
                (*siblings)[kept++] = std::move(child);
            }
        }
        siblings->resize(kept);
    }
    siblingsToSweep.clear();
}

void Runtime::DestroyComponent(Component& c) {
    if (&c == static_cast<Component*>(&c.gameObject().transform()))
        return;  // a transform goes only with its object
    if (c.awoken && c.isActiveAndEnabled()) c.OnDisable();
    Retire(c);
    GameObject::ComponentList& list = c.owner->componentList;
    if (Component* const* at = std::find(list.begin(), list.end(), &c); at != list.end()) {
        list.erase(at);
        detachedComponents.emplace_back(&c);
    }
}

// Inlined: for the thousands a teardown retires, the call cost about as much as its work.
[[gnu::always_inline]] inline void Runtime::Retire(Component& c) {
    c.destroyed = true;
    if (c.awoken) c.OnDestroy();
    if (c.bindings) EndBindings(c);
    --liveComponents;
    listsNeedCompaction = true;
    componentRegistry.Retired(c);
    // Handles read null from here on, though the memory lives until the end of the flush.
    ObjectRegistry::Unregister(c.GetObjectId());
    if (c.bindings) c.bindings->destroyCallbacks.clear();  // the targets go last, as always
}

void Runtime::EndBindings(Component& c) {
    c.CancelInvoke();
    routineScheduler.StopAllOf(c.GetObjectId());
    // Called in place: once destroyed, a component calls what is bound to it at once instead
    // of keeping it, and releases nothing, so the list holds still.
    for (const auto& fn : c.bindings->destroyCallbacks) fn();
}

void Runtime::FreeDestroyed() {
    DetachDestroyed();
    if (listsNeedCompaction) {
        auto gone = [](const Component* c) { return c == nullptr || c->destroyed; };
        pendingStart.erase(std::remove_if(pendingStart.begin(), pendingStart.end(), gone),
                           pendingStart.end());
        updatables.erase(std::remove_if(updatables.begin(), updatables.end(), gone),
                         updatables.end());
        listsNeedCompaction = false;
    }
    componentRegistry.DropRetired();
    // Destructors may not run hooks, so freeing in any order is safe.
    detachedComponents.clear();
    detachedObjects.clear();
}

void Runtime::Shutdown() {
    FlushDestroyed();
    sceneManager.UnloadAll();
    FreeDestroyed();
}

}  // namespace engine
