/*
 * Creates a scene's root objects, which the scene owns, and lists them as plain pointers.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

GameObject& Scene::CreateObject(std::string objectName) {
    roots.push_back(std::unique_ptr<GameObject>(new GameObject(objectName, *this, nullptr)));
    GameObject& object = *roots.back();
    Runtime& runtime = Runtime::Current();
    // During a build the object is only noted; the matching EndBuild awakens it with the others.
    if (runtime.building()) runtime.NoteBuiltRoot(object);
    return object;
}

}  // namespace engine
