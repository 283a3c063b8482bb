#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/ObjectId.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };
/// How eagerly scenes load in the background; lower priorities take more frames.
enum class ThreadPriority { Low, BelowNormal, Normal, High };

/// Scenes registered by name with a builder; loads, activates and unloads them at the frame's
/// scene-loading step.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;

    SceneManager();
    ~SceneManager();

    /// Makes a scene loadable by name; a later registration under the same name replaces it.
    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    /// Builds a scene at once in single mode (the first scene, before frame 1). Called during a
    /// frame it is queued for that frame's scene-loading step instead and returns null; null
    /// also for an unknown name.
    Scene* LoadScene(const std::string& name);
    /// Abandons every load and unload not done yet (their operations never finish), then loads
    /// `name` as LoadScene does: for a switch that must win over whatever the scenes had in
    /// hand, such as a held transition.
    Scene* LoadSceneInstead(const std::string& name);
    /// Starts loading in the background. Null (with a message on stderr) for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts unloading a loaded scene; its objects are destroyed at the next loading step, or,
    /// while the operation's activation is held back, at the first step after it is allowed
    /// (progress 0.9 meanwhile).
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    /// The scene new objects go to.
    Scene* GetActiveScene() const { return activeScene; }
    /// Makes a loaded scene the active one; false for a scene that is not loaded.
    bool SetActiveScene(Scene& scene);
    /// The loaded scene of that name (most recently loaded first), or null.
    Scene* GetSceneByName(const std::string& name) const;
    /// Loaded scenes in load order, without the one that survives loads.
    std::vector<Scene*> loadedScenes() const;
    /// The scene that holds objects kept across scene loads.
    Scene& persistentScene() const { return *keptScene; }
    /// Every scene in the order scene-wide searches walk them (GameObject::Find, SceneQuery):
    /// the scene kept across loads first, since it holds what outlives any one scene (the
    /// services, the main camera), then the loaded scenes in load order.
    std::vector<Scene*> searchOrder() const;

    /// Called after a scene has been activated.
    int AddSceneLoadedListener(LoadedListener listener);
    void RemoveSceneLoadedListener(int id);
    /// Number of registered scene-loaded listeners (for tests and tools).
    size_t sceneLoadedListenerCount() const { return loadedListeners.size(); }

    void SetBackgroundLoadingPriority(ThreadPriority priority) { loadingPriority = priority; }
    ThreadPriority backgroundLoadingPriority() const { return loadingPriority; }

    /// The frame's scene-loading step: advances loads, activates allowed ones, runs unloads.
    void ProcessLoads();
    /// Destroys every scene, the kept one last (application quit).
    void UnloadAll();

  private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        ObjectId target;  // for unloads
        int framesLeft;
        std::shared_ptr<AsyncOperation> operation;
    };

    Scene& Activate(const std::string& name, LoadSceneMode mode);
    void DestroyScene(Scene& scene);
    int FramesToLoad() const;

    std::map<std::string, Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> keptScene;
    Scene* activeScene = nullptr;
    std::vector<Pending> pending;
    std::vector<std::pair<int, LoadedListener>> loadedListeners;
    int nextListenerId = 1;
    ThreadPriority loadingPriority = ThreadPriority::Normal;
};

}  // namespace engine
