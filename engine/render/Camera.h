#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// An orthographic camera: half the view height in world units, and the colour it clears to.
/// It looks along its transform's forward (+z), with +y up and +x to the right on screen.
class Camera : public Component {
  public:
    float orthographicSize() const { return size; }
    void SetOrthographicSize(float value) { size = value; }
    Color backgroundColor() const { return background; }
    void SetBackgroundColor(Color c) { background = c; }
    /// Distances along the view from the camera to the nearest and farthest drawn depth.
    float nearClipPlane() const { return nearPlane; }
    void SetNearClipPlane(float value) { nearPlane = value; }
    float farClipPlane() const { return farPlane; }
    void SetFarClipPlane(float value) { farPlane = value; }

    /// The camera drawing the scene: the first enabled camera on an active object, the scene
    /// kept across loads first. Null when there is none.
    static Camera* main();

    /// World to camera space: the inverse of the camera's position and rotation (scale ignored).
    glm::mat4 ViewMatrix() const;
    /// Camera space to clip space for a screen of this width over height; depth runs from -1 at
    /// the near plane to 1 at the far plane.
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// A viewport point (x, y from 0 to 1 across the screen, z the distance along the view) in
    /// the world, for the current screen.
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    /// The inverse of ViewportToWorldPoint.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;

  private:
    float size = 5.0f;
    Color background{0, 0, 0, 1};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
};

}  // namespace engine
