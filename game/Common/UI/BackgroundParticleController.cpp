/*
 * Shares one particle set between scenes through static handles, so any scene can show or hide it
 * without finding the controller.
 */
#include "game/Common/UI/BackgroundParticleController.h"

#include "engine/core/Transform.h"

namespace lockstep {

void BackgroundParticleController::ShowBackground() {
    for (const auto& child : children) {
        if (engine::GameObject* object = child.Get()) object->SetActive(true);
    }
}

void BackgroundParticleController::HideBackground() {
    for (const auto& child : children) {
        if (engine::GameObject* object = child.Get()) object->SetActive(false);
    }
}

void BackgroundParticleController::Awake() {
    // A later copy returns before touching the list, which must go on naming the kept instance's
    // children.
    if (instance) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    instance = this;
    // Entries may remain from an earlier instance that is gone.
    children.clear();
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        children.emplace_back(gameObject().GetChild(i));
    }
}

}  // namespace lockstep
