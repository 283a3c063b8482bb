/*
 * Finds the scene's camera and converts between world, camera, clip and viewport space for an
 * orthographic view. The matrices serve drawing, while the two point functions do the same x and y
 * mapping directly and take the aspect from the current Screen. Both paths ignore the transform's
 * scale and must stay in agreement.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneQuery.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

float ScreenAspect() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

}  // namespace

Camera* Camera::main() {
    Camera* found = nullptr;
    SceneQuery::ForEach<Camera>([&](Camera& camera) {
        // The walk goes on after a match, so the check on `found` is what keeps the first one.
        if (!found && camera.isActiveAndEnabled()) found = &camera;
    });
    return found;
}

glm::mat4 Camera::ViewMatrix() const {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) *
                           glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float halfHeight = size;
    const float halfWidth = size * aspect;
    glm::mat4 m(1.0f);
    m[0][0] = 1.0f / halfWidth;
    m[1][1] = 1.0f / halfHeight;
    // Camera space looks along +z, so depth grows with z.
    m[2][2] = 2.0f / (farPlane - nearPlane);
    // Puts the near plane at -1 and the far plane at 1: with near 1 and far 3, depth 1 gives 1 - 2
    // = -1 and depth 3 gives 3 - 2 = 1.
    m[3][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const float aspect = ScreenAspect();
    // With size 5 and aspect 2, a viewport x of 0.75 becomes 0.5 * 5 * 2 = 5 units right of the
    // centre.
    const glm::vec3 local((viewport.x * 2 - 1) * size * aspect, (viewport.y * 2 - 1) * size,
                          viewport.z);
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const float aspect = ScreenAspect();
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    return {(local.x / (size * aspect) + 1) / 2, (local.y / size + 1) / 2, local.z};
}

}  // namespace engine
