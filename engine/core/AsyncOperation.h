#pragma once

namespace engine {

/// Progress of a scene load or unload that the frame's scene-loading step advances. A load
/// whose activation is held back stops at progress 0.9 until activation is allowed.
class AsyncOperation {
  public:
    /// 0 at the request, 0.9 when loaded and waiting for activation, 1 when done.
    float progress() const { return currentProgress; }
    bool isDone() const { return done; }
    /// Whether the load may activate its scene as soon as it is loaded (true by default).
    bool allowSceneActivation() const { return activationAllowed; }
    void SetAllowSceneActivation(bool allow) { activationAllowed = allow; }

  private:
    friend class SceneManager;
    float currentProgress = 0;
    bool done = false;
    bool activationAllowed = true;
};

}  // namespace engine
