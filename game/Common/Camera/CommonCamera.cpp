/*
 * Keeps a single camera rig alive across scene loads: Awake either claims a shared handle or
 * destroys its own object, and OnDestroy gives the handle up.
 */
#include "game/Common/Camera/CommonCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace lockstep {

namespace {

engine::Handle<CommonCamera>& RegisteredInstance() {
    // Allocated once and not deleted, so the handle outlasts a rig destroyed late in shutdown.
    static auto* instance = new engine::Handle<CommonCamera>();
    return *instance;
}

}  // namespace

glm::vec3 CommonCamera::GetCameraDefaultPos() {
    return {DEFAULT_CAMERA_POS_X, DEFAULT_CAMERA_POS_Y, DEFAULT_CAMERA_POS_Z};
}

CommonCamera* CommonCamera::Instance() {
    return RegisteredInstance().Get();
}

void CommonCamera::Awake() {
    if (RegisteredInstance().Get()) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    RegisteredInstance() = this;
    if (auto* camera = gameObject().GetComponentInChildren<engine::Camera>(true)) {
        camera->SetOrthographicSize(DEFAULT_CAMERA_SIZE);
    }
    transform().SetPosition(GetCameraDefaultPos());
}

void CommonCamera::OnDestroy() {
    // A duplicate turned away by Awake is not the registered rig, so its end leaves the handle
    // alone.
    if (RegisteredInstance().Get() == this) RegisteredInstance() = nullptr;
}

}  // namespace lockstep
