#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

/// A loaded scene: a name and the root objects it owns.
class Scene : public Object {
  public:
    explicit Scene(std::string name) : sceneName(std::move(name)) {}
    ~Scene() override;

    const std::string& name() const { return sceneName; }
    /// Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t rootCount() const { return roots.size(); }
    /// Creates a root object in this scene; inside a scene build it is awoken with the scene.
    GameObject& CreateObject(std::string objectName);

  private:
    friend class ComponentRegistry;
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;

    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine
