#pragma once

namespace engine {

class DrawList;
class GlyphAtlas;

/// Turns the UI (images and texts below the canvases) into a draw pass over the world.
class CanvasDraw {
  public:
    /// Called once per rendered frame after the world: adds one pass in canvas pixels with every
    /// enabled graphic in drawing order, its colour's alpha multiplied by its canvas groups.
    /// Glyphs come from `atlas`; when it fills up it is cleared and the pass built again.
    static void Build(DrawList& list, GlyphAtlas& atlas);
};

}  // namespace engine
