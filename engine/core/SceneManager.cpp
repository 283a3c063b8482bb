/*
 * Turns registered builders into live scenes and tears scenes down again. Requests made during a
 * frame join one queue, which ProcessLoads works through from the front, so a held operation also
 * holds those behind it. Loads end in Activate, which in single mode first empties the scene list
 * through DestroyScene, then runs the builder and tells the listeners. The kept scene stays
 * outside that list, so only UnloadAll tears it down.
 */
#include "engine/core/SceneManager.h"

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

SceneManager::SceneManager() : keptScene(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Objects made before the first load live in an untitled scene that the load replaces.
    scenes.push_back(std::make_unique<Scene>(""));
    activeScene = scenes.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return builders.count(name);
}

Scene* SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Runtime::Current().messages().Line() << "no scene named \"" << name << "\" is registered\n";
        return nullptr;
    }
    // Inside a frame the caller itself may be torn down: the load waits for the frame's
    // scene-loading step instead.
    if (Runtime::Current().isInFrame()) {
        // With no frames left to count, this load needs no waiting steps once it reaches the front
        // of the queue. The caller gets null, not the operation.
        pending.push_back(
            {name, LoadSceneMode::Single, false, {}, 0, std::make_shared<AsyncOperation>()});
        return nullptr;
    }
    return &Activate(name, LoadSceneMode::Single);
}

Scene* SceneManager::LoadSceneInstead(const std::string& name) {
    // An unknown name leaves the queue as it was, so a mistyped switch doesn't cancel the loads in
    // hand.
    if (IsRegistered(name)) pending.clear();
    return LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Runtime::Current().messages().Line() << "no scene named \"" << name << "\" is registered\n";
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending.push_back({name, mode, false, {}, FramesToLoad(), operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto operation = std::make_shared<AsyncOperation>();
    // The scene is remembered by id, not by pointer, because a single-mode load ahead in the queue
    // may destroy it first. The mode given here is not used for unloads.
    pending.push_back(
        {scene.name(), LoadSceneMode::Single, true, scene.GetObjectId(), 0, operation});
    return operation;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    for (const auto& s : scenes) {
        if (s.get() == &scene) {
            activeScene = &scene;
            return true;
        }
    }
    return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    // Additive loads can give several scenes the same name, so the walk runs from the newest: with
    // three scenes, indexes 2, 1, 0. The test comes before the decrement, so an empty list ends at
    // once without wrapping.
    for (size_t i = scenes.size(); i-- > 0;) {
        if (scenes[i]->name() == name) return scenes[i].get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(scenes.size());
    for (const auto& s : scenes) out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::searchOrder() const {
    std::vector<Scene*> out;
    out.reserve(scenes.size() + 1);
    out.push_back(keptScene.get());
    for (const auto& s : scenes) out.push_back(s.get());
    return out;
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
    loadedListeners.emplace_back(nextListenerId, std::move(listener));
    // The entry takes the id before it is incremented, so the first listener gets 1 and removal
    // never makes an id available again.
    return nextListenerId++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    for (size_t i = 0; i < loadedListeners.size(); ++i) {
        if (loadedListeners[i].first == id) {
            loadedListeners.erase(loadedListeners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

int SceneManager::FramesToLoad() const {
    switch (loadingPriority) {
        case ThreadPriority::High:
            return 1;
        case ThreadPriority::Normal:
            return 2;
        case ThreadPriority::BelowNormal:
            return 3;
        case ThreadPriority::Low:
            return 4;
    }
    return 2;
}

// The name must already be registered: indexing the map with an unknown one would insert an empty
// function, and calling that throws.
Scene& SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!scenes.empty()) DestroyScene(*scenes.back());
    }
    scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes.back();
    // An additive load leaves the active scene alone unless there is none, as after the last
    // loaded scene was unloaded.
    if (mode == LoadSceneMode::Single || !activeScene) activeScene = &scene;
    Runtime& runtime = Runtime::Current();
    // The builder's objects are awoken together at EndBuild, so listeners called afterwards see a
    // complete scene.
    runtime.BeginBuild();
    builders[name](scene);
    runtime.EndBuild();
    // Listeners may add or remove listeners.
    auto listeners = loadedListeners;
    for (auto& [id, listener] : listeners) listener(scene, mode);
    return scene;
}

void SceneManager::DestroyScene(Scene& scene) {
    Runtime& runtime = Runtime::Current();
    // Objects that hooks create meanwhile must not land in the scene being torn down.
    if (activeScene == &scene) activeScene = nullptr;
    // Destruction hooks may add roots to this very scene, so passes repeat until none are left.
    // Each pass walks a snapshot, since the root list can change under it, and skips roots that an
    // earlier hook already destroyed.
    while (scene.rootCount() > 0) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            if (!root->destroyed) runtime.DestroyTree(*root);
        }
        runtime.DetachDestroyed();
    }
    // Memory goes only after the last pass, so the snapshots' pointers hold while hooks run.
    runtime.FreeDestroyed();
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].get() == &scene) {
            scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // The oldest remaining scene takes over. With none left the active scene stays null until the
    // next load.
    if (!activeScene && !scenes.empty()) activeScene = scenes.front().get();
}

void SceneManager::ProcessLoads() {
    // One operation at a time, in request order, as a background loader would.
    while (!pending.empty()) {
        Pending& front = pending.front();
        if (front.unload) {
            // A held unload keeps its scene, and the operations behind it wait, as a held load
            // does.
            if (!front.operation->allowSceneActivation()) {
                front.operation->currentProgress = 0.9f;
                return;
            }
            // Taken off the queue first: the scene's hooks may queue more operations.
            const ObjectId target = front.target;
            std::shared_ptr<AsyncOperation> operation = front.operation;
            pending.erase(pending.begin());
            // If the scene is already gone, the lookup yields null and the operation still
            // completes, so nobody waits on it forever.
            if (auto* scene = static_cast<Scene*>(ObjectRegistry::Lookup(target))) {
                DestroyScene(*scene);
            }
            operation->currentProgress = 1;
            operation->done = true;
            // Unloads don't use up the step: the next request is handled in this same call.
            continue;
        }
        if (front.framesLeft > 0) --front.framesLeft;
        const int total = FramesToLoad();
        // A load queued and run at Low priority starts with 4 frames and reports 0.225, 0.45 and
        // 0.675, then 0.9 at the fourth step, where it may activate.
        const float loaded = 1.0f - static_cast<float>(front.framesLeft) / total;
        front.operation->currentProgress = front.framesLeft > 0 ? 0.9f * loaded : 0.9f;
        if (front.framesLeft > 0 || !front.operation->allowSceneActivation()) return;
        // Copies are needed because erasing the entry invalidates the reference to it, and hooks
        // or the builder may queue more requests during activation.
        const std::string name = front.name;
        const LoadSceneMode mode = front.mode;
        std::shared_ptr<AsyncOperation> operation = front.operation;
        pending.erase(pending.begin());
        Activate(name, mode);
        operation->currentProgress = 1;
        operation->done = true;
        return;  // the next load starts in a later frame
    }
}

void SceneManager::UnloadAll() {
    // Dropped requests never finish; clearing them first keeps them from running after the
    // teardown.
    pending.clear();
    while (!scenes.empty()) DestroyScene(*scenes.back());
    DestroyScene(*keptScene);
}

}  // namespace engine
