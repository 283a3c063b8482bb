#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/KeptDraw.h"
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

    // The world-space cube WorldDraw built last (its first kept.builtCount vertices): a still
    // mesh is not worked out again. Taken when first drawn, so the many renderers a stage builds
    // and never shows carry no vertices.
    struct BuiltCube {
        static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* block, size_t bytes) noexcept {
            BlockPool::Free(block, bytes);
        }
        std::array<DrawVertex, CUBE_VERTICES> vertices;
    };

    Material ownMaterial;
    std::unique_ptr<BuiltCube> builtCube;
    KeptDraw kept;
};

}  // namespace engine
