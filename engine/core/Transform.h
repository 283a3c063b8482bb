#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Position, rotation and scale of an object relative to its parent. Left-handed, y up; Euler
/// angles are in degrees and applied about z, then x, then y.
class Transform : public Component {
  public:
    /// Local (parent-relative) pose.
    glm::vec3 localPosition() const { return localPos; }
    void SetLocalPosition(glm::vec3 p) {
        localPos = p;
        Invalidate();
    }
    glm::quat localRotation() const { return localRot; }
    void SetLocalRotation(glm::quat q) {
        localRot = glm::normalize(q);
        Invalidate();
    }
    glm::vec3 localScale() const { return localScl; }
    void SetLocalScale(glm::vec3 s) {
        localScl = s;
        Invalidate();
    }
    glm::vec3 localEulerAngles() const { return ToEuler(localRot); }
    void SetLocalEulerAngles(glm::vec3 degrees) {
        localRot = FromEuler(degrees);
        Invalidate();
    }

    /// World pose, composed through the parents.
    glm::vec3 position() const;
    void SetPosition(glm::vec3 world);
    glm::quat rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
    /// Scale as seen in the world, ignoring any rotation between the axes.
    glm::vec3 lossyScale() const;

    /// Local-to-world matrix, kept until this transform or one of its parents changes.
    glm::mat4 localToWorldMatrix() const { return World(); }
    /// Changes whenever the world matrix may have: a change of this pose, of a parent's or of
    /// the parent itself. What lets a renderer keep what it built from the matrix.
    uint64_t worldVersion() const { return version; }
    /// Local position, rotation and scale as one matrix: the parent's space from this one's.
    glm::mat4 localMatrix() const;
    /// A point in this transform's local space, in world space.
    glm::vec3 TransformPoint(glm::vec3 local) const;
    /// A world point in this transform's local space.
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    /// The world directions of the local axes.
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    /// Hierarchy, forwarded to the object.
    Transform* parent() const;
    size_t childCount() const;
    Transform& GetChild(size_t index) const;
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    /// Quaternion for Euler angles in degrees (z first, then x, then y).
    static glm::quat FromEuler(glm::vec3 degrees);
    /// Euler angles in degrees, each in [0, 360), that FromEuler maps back to q.
    static glm::vec3 ToEuler(glm::quat q);

  private:
    friend class GameObject;

    /// The world matrix of this transform and of everything under it is stale. A stale
    /// transform's children are stale too, so the walk stops at one already stale.
    void Invalidate();
    /// The kept world matrix, brought up to date; read in place, as points are placed through
    /// it thousands of times a stage build.
    const glm::mat4& World() const;

    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScl{1.0f};
    mutable glm::mat4 world{1.0f};
    // The inverse of `world`, kept as well: a stage's pieces are placed in world space under
    // one parent, each needing the parent's inverse.
    mutable glm::mat4 inverseWorld{1.0f};
    mutable bool worldStale = true;
    mutable bool inverseStale = true;
    uint64_t version = 0;
};

}  // namespace engine

// An object holds its transform: GameObject can be defined only after Transform.
#include "engine/core/GameObject.h"
