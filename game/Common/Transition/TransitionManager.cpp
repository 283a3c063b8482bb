#include "game/Common/Transition/TransitionManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace lockstep {

namespace {

engine::Handle<TransitionManager>& Instance() {
    static auto* instance = new engine::Handle<TransitionManager>();
    return *instance;
}

engine::SceneManager& Scenes() {
    return engine::Runtime::Current().scenes();
}

}  // namespace

TransitionManager* TransitionManager::I() {
    return Instance().Get();
}

void TransitionManager::PreLoad(SceneName scene, bool isAdditive) {
    allowTransition = false;
    if (!loadedListener) {
        loadedListener = Scenes().AddSceneLoadedListener(
            [this](engine::Scene& loaded, engine::LoadSceneMode mode) {
                OnLoadedScene(loaded, mode);
            });
    }
    const engine::Handle<engine::Scene> previous = GetCurrentScene();
    auto operation =
        Scenes().LoadSceneAsync(ToString(scene), isAdditive ? engine::LoadSceneMode::Additive
                                                            : engine::LoadSceneMode::Single);
    if (!operation) {
        // The engine has said which name it lacks; no load will report back.
        StopListening();
        return;
    }
    StartHeldRoutine(std::move(operation), [previous] {
        // A single load has already replaced it; an additive one leaves it to go now.
        if (engine::Scene* old = previous.Get()) Scenes().UnloadSceneAsync(*old);
    });
}

void TransitionManager::AllowTransition() {
    allowTransition = true;
}

void TransitionManager::PreUnload(SceneName scene) {
    allowTransition = false;
    engine::Scene* target = Scenes().GetSceneByName(ToString(scene));
    if (!target) return;
    StartHeldRoutine(Scenes().UnloadSceneAsync(*target), nullptr);
}

engine::Scene* TransitionManager::GetCurrentScene() const {
    const std::vector<engine::Scene*> loaded = Scenes().loadedScenes();
    return loaded.empty() ? Scenes().GetActiveScene() : loaded.front();
}

void TransitionManager::OnLoadedScene(engine::Scene& scene, engine::LoadSceneMode) {
    StopListening();
    Scenes().SetActiveScene(scene);
}

void TransitionManager::StartHeldRoutine(std::shared_ptr<engine::AsyncOperation> operation,
                                         std::function<void()> released) {
    operation->SetAllowSceneActivation(false);
    // Each resume starts from the top: loaded first, then allowed, both checked in the same
    // frame, so whichever comes later releases the operation at its first check.
    StartRoutine([this, operation, released]() -> engine::Wait {
        if (operation->progress() < LOADED_PROGRESS) {
            return engine::Wait::Until(
                [operation] { return operation->progress() >= LOADED_PROGRESS; });
        }
        if (!allowTransition) return engine::Wait::Until([this] { return allowTransition; });
        operation->SetAllowSceneActivation(true);
        allowTransition = false;
        if (released) released();
        return engine::Wait::Done();
    });
}

void TransitionManager::StopListening() {
    if (!loadedListener) return;
    Scenes().RemoveSceneLoadedListener(loadedListener);
    loadedListener = 0;
}

void TransitionManager::Awake() {
    if (Instance().Get()) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance() = this;
    Scenes().SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
}

void TransitionManager::OnDestroy() {
    // The listener points at this instance; a single load tears it down before the loaded
    // scene is announced, and that load has made the new scene active itself.
    StopListening();
    if (Instance().Get() == this) Instance() = nullptr;
}

}  // namespace lockstep
