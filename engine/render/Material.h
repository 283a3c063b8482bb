#pragma once

#include "engine/core/Color.h"

namespace engine {

/// Surface settings of a renderer; each renderer holds its own copy, so tinting one never
/// tints another made from the same template.
class Material {
  public:
    /// The main colour, alpha included.
    Color color() const { return mainColor; }
    void SetColor(Color c) { mainColor = c; }

  private:
    Color mainColor{1, 1, 1, 1};
};

}  // namespace engine
