#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/Common/Transition/SceneName.h"

namespace engine {
class Scene;
}

namespace lockstep {

/// Switches scenes in two calls, so the next scene loads in the background while the leaving
/// screen plays its exit: PreLoad starts the load with activation held back, AllowTransition
/// releases it, and the new scene appears at whichever comes later. Draws nothing. Each scene
/// brings its own instance; one arriving while another is registered removes its object.
class TransitionManager : public engine::Component {
  public:
    /// The registered instance, or null when none exists.
    static TransitionManager* I();

    /// Starts a transition to `scene` and returns at once: additive adds it to the loaded
    /// scenes, otherwise it replaces them. Clears the allow flag, so an AllowTransition made
    /// before this call is forgotten.
    void PreLoad(SceneName scene, bool isAdditive);
    /// Lets the pending transition activate its scene as soon as it is loaded.
    void AllowTransition();
    /// Starts unloading `scene` under the same release: it goes at the first frame after
    /// AllowTransition. A scene that is not loaded is ignored.
    void PreUnload(SceneName scene);
    /// The first of the loaded scenes, or the active scene when none is loaded.
    engine::Scene* GetCurrentScene() const;
    /// The engine's scene-loaded notification, registered by PreLoad: unregisters itself and
    /// makes the loaded scene the active one.
    void OnLoadedScene(engine::Scene& scene, engine::LoadSceneMode mode);

    /// Set by AllowTransition until the waiting transition consumes it.
    bool isAllowTransition() const { return allowTransition; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    /// Progress at which a load whose activation is held back has loaded everything.
    static constexpr float LOADED_PROGRESS = 0.9f;

    /// Holds `operation` at 0.9 until loaded and allowed, then releases it; `released` runs
    /// right after the release.
    void StartHeldRoutine(std::shared_ptr<engine::AsyncOperation> operation,
                          std::function<void()> released);
    void StopListening();

    bool allowTransition = false;
    int loadedListener = 0;
};

}  // namespace lockstep
