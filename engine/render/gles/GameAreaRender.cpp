/*
 * Composes a frame in one draw list, the world's pass before the canvases, then hands it to the
 * renderer.
 */
#include "engine/render/gles/GameAreaRender.h"

#include "engine/render/WorldDraw.h"
#include "engine/ui/CanvasDraw.h"

namespace engine {

void GameAreaRender::Draw(GlesRenderer& renderer, DrawList& list, GlyphAtlas& glyphs,
                          const WindowLayout& layout) {
    const WindowLayout::Area& area = layout.gameArea();
    list.Clear();
    WorldDraw::Build(list, static_cast<float>(area.width) / static_cast<float>(area.height));
    // Comes before grayImage() is read below, so the renderer gets this frame's glyphs.
    CanvasDraw::Build(list, glyphs);
    renderer.Render(list, glyphs.grayImage(), {area.x, area.y, area.width, area.height},
                    layout.drawable());
}

}  // namespace engine
