#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace render_test {

/// Turns the eye by `angles` and puts it 50 back along its view, about its parent's origin.
inline void Aim(engine::Transform& eye, glm::vec3 angles) {
    eye.SetLocalEulerAngles(angles);
    eye.SetLocalPosition(eye.localRotation() * glm::vec3(0, 0, -50));
}

/// The game's camera rig: the rig at `at`, its camera looking along (-1, -1, 1) from 50 back.
inline engine::Camera& IsometricRig(glm::vec3 at = {0, 0.64f, 0}, float size = 7) {
    engine::GameObject& rig = engine::GameObject::Create("CommonCamera");
    rig.transform().SetPosition(at);
    engine::GameObject& eye = rig.AddChild("Camera");
    Aim(eye.transform(), {35.264f, -45, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(size);
    return camera;
}

}  // namespace render_test
