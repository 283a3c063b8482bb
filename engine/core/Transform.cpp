/*
 * Stores only the local pose as truth and derives world values through the parents. Setters
 * convert to local space where needed, then call Invalidate, which marks cached matrices stale
 * down the subtree; World rebuilds them on the next read.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// fmod keeps the sign of its input, so -90 stays -90 and the first correction makes it 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in
    // range.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y. ToEuler relies on this order.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(glm::quat q) {
    // R = Ry * Rx * Rz; read the angles back from its entries (m[col][row] in glm).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];
    // Rounding can push the entry slightly past 1, where asin would return NaN.
    const float sx = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    // Near x = ±90 degrees cos x vanishes, and both arguments of each atan2 below go to zero with
    // it.
    if (std::abs(sx) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: z folds into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const glm::mat4& Transform::World() const {
    if (worldStale) {
        const Transform* p = parent();
        // Reading the parent through World refreshes all stale ancestors first, so a fresh
        // transform never sits under a stale one; the early return in Invalidate depends on that.
        world = p ? p->World() * localMatrix() : localMatrix();
        worldStale = false;
        inverseStale = true;
    }
    return world;
}

void Transform::Invalidate() {
    // Counted even when already stale, since the pose changed again.
    ++version;
    if (worldStale) return;
    worldStale = true;
    GameObject& object = gameObject();
    for (size_t i = 0; i < object.childCount(); ++i) object.GetChild(i).transform().Invalidate();
}

glm::mat4 Transform::localMatrix() const {
    // Scale acts first, then rotation, then translation: with scale 2, no rotation and x position
    // 5, local x 1 lands at 7.
    return glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) *
           glm::scale(glm::mat4(1.0f), localScl);
}

glm::vec3 Transform::position() const {
    if (const Transform* p = parent()) return p->TransformPoint(localPos);
    return localPos;
}

void Transform::SetPosition(glm::vec3 world) {
    if (const Transform* p = parent()) {
        localPos = p->InverseTransformPoint(world);
    } else {
        localPos = world;
    }
    Invalidate();
}

glm::quat Transform::rotation() const {
    if (const Transform* p = parent()) return p->rotation() * localRot;
    return localRot;
}

void Transform::SetRotation(glm::quat world) {
    if (const Transform* p = parent()) {
        // Solves parent * local = world: under a parent turned 90 degrees about y, a world turn of
        // 120 is stored as 30.
        localRot = glm::normalize(glm::inverse(p->rotation()) * world);
    } else {
        localRot = glm::normalize(world);
    }
    Invalidate();
}

glm::vec3 Transform::lossyScale() const {
    if (const Transform* p = parent()) return p->lossyScale() * localScl;
    return localScl;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(World() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // World must run before the flag is tested, because a rebuild there is what marks the inverse
    // stale.
    const glm::mat4& forward = World();
    if (inverseStale) {
        inverseWorld = glm::inverse(forward);
        inverseStale = false;
    }
    return glm::vec3(inverseWorld * glm::vec4(world, 1.0f));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

size_t Transform::childCount() const {
    return gameObject().childCount();
}

Transform& Transform::GetChild(size_t index) const {
    return gameObject().GetChild(index).transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    gameObject().SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

}  // namespace engine
