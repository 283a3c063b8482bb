/*
 * Moves the body each frame, velocity before position, so gravity shows at once: with dt 0.1 a
 * resting body drops 0.0981.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Rigidbody::SetMass(float value) {
    if (value > 0.0f) bodyMass = value;
}

void Rigidbody::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    if (gravityOn) bodyVelocity.y += GRAVITY_Y * dt;
    Transform& t = transform();
    t.SetPosition(t.position() + bodyVelocity * dt);
}

}  // namespace engine
