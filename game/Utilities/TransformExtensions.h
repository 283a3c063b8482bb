#pragma once

namespace engine {
class Transform;
}

namespace lockstep {

/// One-line changes to a transform: clearing its children and setting one world coordinate.
class TransformExtensions {
  public:
    /// Requests destruction of every direct child, last to first. Destruction is deferred, so
    /// the parent still lists them until the end of the frame.
    static void DestroyChildren(engine::Transform& parent);
    /// Replaces one coordinate of the world position, keeping the other two.
    static void SetPosX(engine::Transform& trans, float x);
    static void SetPosY(engine::Transform& trans, float y);
    static void SetPosZ(engine::Transform& trans, float z);

  private:
    static void SetPosAxis(engine::Transform& trans, int axis, float value);
};

}  // namespace lockstep
