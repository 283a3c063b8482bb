#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

/// Draws its object's mesh (a unit cube centred on the pivot) with its own material.
class MeshRenderer : public Component {
  public:
    Material& material() { return ownMaterial; }
    const Material& material() const { return ownMaterial; }

  private:
    Material ownMaterial;
};

}  // namespace engine
