#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

/// A point mass that moves its object by its velocity once per frame, pulled down by the
/// engine's gravity when that is on. No collisions; the least the game's effects need.
class Rigidbody : public Component {
  public:
    /// The engine's gravity, in units per second squared along y.
    static constexpr float GRAVITY_Y = -9.81f;

    /// Mass in any consistent unit; always positive.
    float mass() const { return bodyMass; }
    /// Takes a positive mass; zero, negative or NaN values are ignored so impulses stay finite.
    void SetMass(float value);
    /// World velocity in units per second.
    glm::vec3 velocity() const { return bodyVelocity; }
    /// Replaces the velocity; the next frame moves by it.
    void SetVelocity(glm::vec3 value) { bodyVelocity = value; }
    /// Whether the engine's gravity acts on this body (on by default).
    bool useGravity() const { return gravityOn; }
    /// Switches the engine's gravity for this body.
    void SetUseGravity(bool value) { gravityOn = value; }

    /// An instantaneous change of momentum in world coordinates: velocity += impulse / mass.
    void AddForce(glm::vec3 impulse) { bodyVelocity += impulse / bodyMass; }

  protected:
    /// Each frame while active and enabled: gravity into the velocity, then the velocity into
    /// the world position, both scaled by the frame time. Running in Update puts the physics
    /// step before the per-frame streams, so game code reading positions there sees this
    /// frame's motion.
    void Update() override;

  private:
    float bodyMass = 1.0f;
    glm::vec3 bodyVelocity{0.0f};
    bool gravityOn = true;
};

}  // namespace engine
