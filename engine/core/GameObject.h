#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/SmallVector.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Template;

/// A node of the scene tree: a name, an active flag, ordered children and its components, the
/// first of which is always its Transform.
class GameObject : public Object {
  private:
    /// Room inside the object for the transform and a few components, so attaching them
    /// allocates nothing.
    static constexpr size_t COMPONENT_ROOM = 4;

  public:
    /// The components in attach order, the transform first.
    using ComponentList = SmallVector<Component*, COMPONENT_ROOM>;

    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    Transform& transform() const { return ownTransform; }
    Scene& scene() const { return *ownerScene; }

    /// The object's own active flag.
    bool activeSelf() const { return isActiveSelf; }
    /// Active itself and all its ancestors.
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    /// Activates or deactivates; components whose activity changes get OnEnable / OnDisable,
    /// and deactivation stops their routines.
    void SetActive(bool value);
    /// Whether Destroy was asked for it; it lives on until the frame's destruction step.
    bool isDestroying() const { return destroyRequested; }

    GameObject* parent() const { return parentObject; }
    size_t childCount() const { return children.size(); }
    GameObject& GetChild(size_t index) const { return *children[index]; }
    /// Moves this object under a new parent (null: to the root of its scene), keeping its world
    /// pose when worldPositionStays.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    /// Creates a child object (last among the children).
    GameObject& AddChild(std::string_view childName);

    /// Attaches a new component. Outside a build it is awoken (and enabled) at once; inside a
    /// scene or template build, when the build ends.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        // A plain pointer, owned by the list from Attach on: a stage attaches thousands, and
        // the unique_ptr handed through cost a move and a destructor check each.
        T* made = new T(std::forward<Args>(args)...);
        made->classIndex = ComponentCast::ClassIndex<T>();
        Attach(*made);
        return *made;
    }
    /// First component of type T on this object, or null.
    template <class T>
    T* GetComponent() const;
    /// First T on this object or its descendants, depth first; inactive objects are skipped
    /// unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every T on this object and its descendants, in tree order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The same, appended to `out`: a caller that asks often keeps one list for all its asks.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectInChildren(out, includeInactive);
    }
    /// First T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const ComponentList& components() const { return componentList; }

    /// Creates an empty root object in the active scene.
    static GameObject& Create(std::string name);
    /// Builds a template's tree at a world position and rotation, under parent if given
    /// (otherwise at the root of the active scene), then awakens it.
    static GameObject& Instantiate(const Template& source, glm::vec3 position = glm::vec3(0),
                                   glm::quat rotation = glm::quat(1, 0, 0, 0),
                                   GameObject* parent = nullptr);
    /// First object active in the hierarchy with this name, in the scenes' search order
    /// (SceneManager::searchOrder) and tree order, or null.
    static GameObject* Find(const std::string& name);
    /// Asks for destruction at the end of the frame's updates; until then the object exists.
    static void Destroy(GameObject& object);
    /// The same for a single component.
    static void Destroy(Component& component);
    /// Moves a root object (or the root of its tree) to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject& object);

  private:
    friend class ComponentRegistry;
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;

    /// The name is copied once, into the object: template names reach here by reference.
    GameObject(std::string_view name, Scene& scene, GameObject* parent);
    /// Takes ownership of a component just made with new.
    void Attach(Component& component);
    void RefreshHierarchyActive(bool parentActive);
    /// Sets activeInHierarchy, and its copy on every component.
    void SetActiveInHierarchy(bool value);
    void SetSceneOfTree(Scene& scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string objectName;
    Scene* ownerScene;
    GameObject* parentObject;
    // Its own, not on the heap; declared before the lists, so it is destroyed after the
    // components and children that may still read it.
    mutable Transform ownTransform;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool destroyRequested = false;
    bool destroyed = false;
    uint32_t builtIn = 0;    // the runtime's build it was made in (0: none)
    uint64_t treeOrder = 0;  // place in a scene-wide search, numbered by ComponentRegistry
    std::vector<std::unique_ptr<GameObject>> children;
    ComponentList componentList;  // owns all but the transform
};

template <class T>
T* GameObject::GetComponent() const {
    for (Component* c : componentList) {
        if (auto* t = ComponentCast::To<T>(c)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !isActiveInHierarchy) return;
    for (Component* c : componentList) {
        if (auto* t = ComponentCast::To<T>(c)) out.push_back(t);
    }
    for (const auto& child : children) child->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Searched in place: pieces look up their renderer as they are built, and a list of one
    // cost each of them an allocation.
    if (!includeInactive && !isActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children) {
        if (T* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace engine
