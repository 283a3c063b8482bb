#pragma once

#include "engine/platform/WindowLayout.h"
#include "engine/render/DrawList.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

/// A backend's frame of the current runtime: the world and the canvases drawn into the game
/// area, the bars around it black. The same for every backend with a GLES renderer.
class GameAreaRender {
  public:
    /// Refills `list` (kept by the caller so its storage lasts from frame to frame), lays out
    /// the canvases' text in `glyphs` and renders both through `renderer`.
    static void Draw(GlesRenderer& renderer, DrawList& list, GlyphAtlas& glyphs,
                     const WindowLayout& layout);
};

}  // namespace engine
