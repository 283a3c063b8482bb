#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

/// Finds components across every loaded scene of the current runtime.
class SceneQuery {
  public:
    /// Every T on active objects, in the scenes' search order (SceneManager::searchOrder), each
    /// in tree order.
    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> found;
        for (Scene* scene : Runtime::Current().scenes().searchOrder()) Collect(*scene, found);
        return found;
    }

  private:
    template <class T>
    static void Collect(const Scene& scene, std::vector<T*>& found) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            for (T* t : root->GetComponentsInChildren<T>()) found.push_back(t);
        }
    }
};

}  // namespace engine
