#pragma once

#include "engine/core/Color.h"

namespace lockstep {

/// The colours every screen shares, so the scenes keep to one look.
class Palette {
  public:
    Palette() = delete;

    /// Text and dark buttons.
    static constexpr engine::Color INK{0.16f, 0.17f, 0.2f, 1};
    /// The accent: strips, bars and the title cube.
    static constexpr engine::Color ACCENT{0.494f, 0.447f, 0.890f, 1};
};

}  // namespace lockstep
