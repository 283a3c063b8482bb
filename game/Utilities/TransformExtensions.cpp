/*
 * Clears a transform's children and sets single world coordinates, the three axis setters sharing
 * SetPosAxis.
 */
#include "game/Utilities/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lockstep {

void TransformExtensions::DestroyChildren(engine::Transform& parent) {
    // The test comes before the decrement, so the unsigned index never wraps inside the body:
    // three children give 2, 1, 0, and none gives no pass.
    for (size_t i = parent.childCount(); i-- > 0;) {
        engine::GameObject::Destroy(parent.GetChild(i).gameObject());
    }
}

void TransformExtensions::SetPosX(engine::Transform& trans, float x) {
    SetPosAxis(trans, 0, x);
}
void TransformExtensions::SetPosY(engine::Transform& trans, float y) {
    SetPosAxis(trans, 1, y);
}
void TransformExtensions::SetPosZ(engine::Transform& trans, float z) {
    SetPosAxis(trans, 2, z);
}

void TransformExtensions::SetPosAxis(engine::Transform& trans, int axis, float value) {
    glm::vec3 p = trans.position();
    // The axis must be 0, 1 or 2, for x, y or z.
    p[axis] = value;
    trans.SetPosition(p);
}

}  // namespace lockstep
