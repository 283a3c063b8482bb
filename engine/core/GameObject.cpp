#include "engine/core/GameObject.h"

#include "engine/core/OwnedList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string_view name, Scene& scene, GameObject* parent)
    : objectName(name), ownerScene(&scene), parentObject(parent) {
    isActiveInHierarchy = parent ? parent->isActiveInHierarchy : true;
    destroyed = parent && parent->destroyed;  // made by a destruction hook: goes with its parent
    // The transform has no hooks worth calling, so it skips the lifecycle lists.
    Transform& t = ownTransform;
    t.owner = this;
    t.classIndex = ComponentCast::ClassIndex<Transform>();
    t.awoken = true;
    t.started = true;
    t.onActiveObject = isActiveInHierarchy;
    componentList.push_back(&t);
    Runtime& runtime = Runtime::Current();
    if (runtime.building()) builtIn = runtime.buildSerial;
    ++runtime.liveComponents;
    runtime.componentRegistry.Added(t);
}

GameObject::~GameObject() {
    // Destructors may not run hooks, so the order is free.
    for (size_t i = 1; i < componentList.size(); ++i) delete componentList[i];
}

void GameObject::Attach(Component& component) {
    component.owner = this;
    component.onActiveObject = isActiveInHierarchy;
    componentList.push_back(&component);
    Runtime::Current().OnComponentAttached(component);
}

void GameObject::SetActive(bool value) {
    if (value == isActiveSelf) return;
    isActiveSelf = value;
    RefreshHierarchyActive(parentObject ? parentObject->isActiveInHierarchy : true);
}

void GameObject::RefreshHierarchyActive(bool parentActive) {
    const bool now = parentActive && isActiveSelf && !destroyed;
    if (now == isActiveInHierarchy) return;
    SetActiveInHierarchy(now);
    Runtime& runtime = Runtime::Current();
    for (size_t i = 0; i < componentList.size(); ++i) {
        Component& c = *componentList[i];
        if (!now) runtime.routines().StopAllOf(c.GetObjectId());
        if (c.enabled()) runtime.ComponentActivityChanged(c, now);
    }
    for (size_t i = 0; i < children.size(); ++i) children[i]->RefreshHierarchyActive(now);
}

void GameObject::SetActiveInHierarchy(bool value) {
    isActiveInHierarchy = value;
    for (Component* c : componentList) c->onActiveObject = value;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject) return;
    for (GameObject* p = newParent; p; p = p->parentObject) {
        if (p == this) return;  // would make a cycle
    }
    Transform& t = transform();
    const glm::vec3 worldPos = t.position();
    const glm::quat worldRot = t.rotation();
    const glm::vec3 worldScale = t.lossyScale();

    std::unique_ptr<GameObject> owned =
        TakeOwned(parentObject ? parentObject->children : ownerScene->roots, this);
    Scene& targetScene = newParent ? *newParent->ownerScene : *ownerScene;
    parentObject = newParent;
    (newParent ? newParent->children : targetScene.roots).push_back(std::move(owned));
    SetSceneOfTree(targetScene);
    Runtime& runtime = Runtime::Current();
    runtime.componentRegistry.TreeReordered();
    // Made in this build under an object of this build, it was not listed: moved away from
    // that tree, it must be awoken on its own.
    if (runtime.building() && builtIn == runtime.buildSerial) runtime.NoteBuiltRoot(*this);
    t.Invalidate();  // its world matrix was under the old parent

    if (worldPositionStays) {
        t.SetPosition(worldPos);
        t.SetRotation(worldRot);
        const glm::vec3 parentScale =
            newParent ? newParent->transform().lossyScale() : glm::vec3(1);
        glm::vec3 local = t.localScale();
        for (int axis = 0; axis < 3; ++axis) {
            // Under a parent flattened to 0 on an axis no local scale gives the old size.
            if (parentScale[axis] != 0) local[axis] = worldScale[axis] / parentScale[axis];
        }
        t.SetLocalScale(local);
    }
    RefreshHierarchyActive(newParent ? newParent->isActiveInHierarchy : true);
}

GameObject& GameObject::AddChild(std::string_view childName) {
    children.push_back(std::unique_ptr<GameObject>(new GameObject(childName, *ownerScene, this)));
    GameObject& child = *children.back();
    Runtime& runtime = Runtime::Current();
    // A child of an object made in this build is awoken with it; only one under an older
    // object is a tree of its own.
    if (runtime.building() && builtIn != runtime.buildSerial) runtime.NoteBuiltRoot(child);
    return child;
}

GameObject& GameObject::Create(std::string name) {
    SceneManager& scenes = Runtime::Current().scenes();
    Scene* scene = scenes.GetActiveScene();
    return (scene ? *scene : scenes.persistentScene()).CreateObject(std::move(name));
}

GameObject& GameObject::Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                                    GameObject* parent) {
    Runtime& runtime = Runtime::Current();
    runtime.BeginBuild();
    GameObject& root = parent ? parent->AddChild(source.name()) : Create(source.name());
    source.Build(root);
    root.transform().SetPosition(position);
    // A new root is made unturned: asked for no turn under an unturned parent, it already has
    // the local rotation SetRotation would work out, bit for bit.
    const glm::quat none(1, 0, 0, 0);
    if (rotation != none || (parent && parent->transform().rotation() != none)) {
        root.transform().SetRotation(rotation);
    }
    runtime.EndBuild();
    return root;
}

namespace {

GameObject* FindIn(GameObject& object, const std::string& name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (size_t i = 0; i < object.childCount(); ++i) {
        if (GameObject* found = FindIn(object.GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(const std::string& name) {
    for (Scene* scene : Runtime::Current().scenes().searchOrder()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (GameObject* found = FindIn(*root, name)) return found;
        }
    }
    return nullptr;
}

void GameObject::Destroy(GameObject& object) {
    if (object.destroyRequested || object.destroyed) return;
    object.destroyRequested = true;
    Runtime::Current().RequestDestroy(object.GetObjectId(), true);
}

void GameObject::Destroy(Component& component) {
    Runtime::Current().RequestDestroy(component.GetObjectId(), false);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parentObject) root = root->parentObject;
    Scene& kept = Runtime::Current().scenes().persistentScene();
    if (root->ownerScene == &kept) return;
    kept.roots.push_back(TakeOwned(root->ownerScene->roots, root));
    root->SetSceneOfTree(kept);
    Runtime::Current().componentRegistry.TreeReordered();
}

void GameObject::SetSceneOfTree(Scene& scene) {
    ownerScene = &scene;
    for (auto& child : children) child->SetSceneOfTree(scene);
}

}  // namespace engine
