#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class DrawList;
class MeshRenderer;
class SpriteRenderer;
class Transform;
struct DrawVertex;
struct KeptDraw;

/// Turns the world (mesh and sprite renderers seen by the main camera) into a draw pass.
class WorldDraw {
  public:
    /// Direction towards the light, in the world. Chosen so that the three faces an isometric
    /// camera sees (top, -z and +x) come out clearly different in brightness.
    static constexpr glm::vec3 LIGHT_DIRECTION{0.3f, 1.0f, -0.6f};
    static constexpr float AMBIENT = 0.4f;
    static constexpr float DIFFUSE = 0.6f;

    /// Called once per rendered frame, before the UI is added. Sets the list's clear colour from
    /// the main camera and adds its pass: opaque meshes first, then sprites and see-through
    /// meshes ordered by sorting order, then far to near. Adds nothing without a camera.
    static void Build(DrawList& list, float aspect);
    /// Brightness of a surface whose world normal is `normal` (any length).
    static float Shade(glm::vec3 normal);

  private:
    /// Whether a box of local half sizes `half` on the transform reaches into the view
    /// `toClip`, numbered `viewVersion`; worked out again only when the transform or the view
    /// moved since the last build.
    static bool InView(KeptDraw& kept, const Transform& transform, glm::vec3 half,
                       const glm::mat4& toClip, uint64_t viewVersion);
    /// The mesh's world-space cube as seen from `towardCamera`: sets `vertices` and returns
    /// their count. Worked out again only when its transform, its colour or the view direction
    /// changed since the last build.
    static size_t CubeOf(MeshRenderer& mesh, glm::vec3 towardCamera, const DrawVertex*& vertices);
    /// Brings the sprite's kept image, quad and depth up to date; returns whether it is in view.
    static bool SpriteOf(SpriteRenderer& sprite, const glm::mat4& toClip, const glm::mat4& view,
                         uint64_t viewVersion);
};

}  // namespace engine
