#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

/// Draws its object's mesh (a unit cube centred on the pivot) with its own material.
class MeshRenderer : public Component {
  public:
    /// Vertices of the cube's six faces, two triangles each: what a see-through cube draws.
    /// An opaque one draws only the faces turned towards the camera.
    static constexpr size_t CUBE_VERTICES = 36;

    Material& material() { return ownMaterial; }
    const Material& material() const { return ownMaterial; }

  private:
    friend class WorldDraw;

    Material ownMaterial;
    // The world-space cube WorldDraw built last (its first builtCount vertices), and what it
    // was built from: a still mesh is copied into the frame, not worked out again.
    std::array<DrawVertex, CUBE_VERTICES> builtVertices;
    size_t builtCount = 0;
    glm::vec3 builtTowardCamera{0, 0, 0};
    uint64_t builtWorldVersion = 0;
    Color builtColor{0, 0, 0, 0};
    bool built = false;
    uint64_t builtStamp = 0;  // names these vertices in the draw list (DrawList::AddTriangles)
    // WorldDraw's last culling answer, and the view and transform it was for.
    uint64_t seenViewVersion = 0;
    uint64_t seenWorldVersion = 0;
    bool seenInView = false;
};

}  // namespace engine
