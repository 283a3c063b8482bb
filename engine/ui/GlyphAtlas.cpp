#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

GlyphAtlas::GlyphAtlas() : image(static_cast<size_t>(WIDTH) * HEIGHT, 0) {}

void GlyphAtlas::Clear() {
    glyphs.clear();
    std::fill(image.begin(), image.end(), 0);
    shelfX = shelfY = PADDING;
    shelfHeight = 0;
    ++imageVersion;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Font& font, int pixelSize, int glyph) {
    const auto key = std::make_tuple(font.id(), pixelSize, glyph);
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;

    const Font::Bitmap bitmap =
        font.Rasterize(glyph, font.ScaleForPixelHeight(static_cast<float>(pixelSize)));
    Glyph packed;
    // A glyph larger than the whole atlas can never fit: it is kept as an empty one (drawn as
    // nothing), so it cannot pass for a full atlas and stop the rest of the UI every frame.
    const bool fits = bitmap.width + 2 * PADDING <= WIDTH && bitmap.height + 2 * PADDING <= HEIGHT;
    if (bitmap.width > 0 && fits) {
        if (shelfX + bitmap.width + PADDING > WIDTH) {  // next shelf
            shelfX = PADDING;
            shelfY += shelfHeight + PADDING;
            shelfHeight = 0;
        }
        if (shelfY + bitmap.height + PADDING > HEIGHT) return nullptr;
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.width,
                        bitmap.width,
                        image.begin() + static_cast<ptrdiff_t>(shelfY + row) * WIDTH + shelfX);
        }
        const glm::vec2 size(WIDTH, HEIGHT);
        packed.uvMin = glm::vec2(shelfX, shelfY) / size;
        packed.uvMax = glm::vec2(shelfX + bitmap.width, shelfY + bitmap.height) / size;
        packed.offset = {bitmap.offsetX, bitmap.offsetY};
        packed.size = {bitmap.width, bitmap.height};
        shelfX += bitmap.width + PADDING;
        shelfHeight = std::max(shelfHeight, bitmap.height);
        ++imageVersion;
    }
    return &glyphs.emplace(key, packed).first->second;
}

}  // namespace engine
