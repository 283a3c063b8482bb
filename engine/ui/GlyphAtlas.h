#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/GrayImage.h"

namespace engine {

class Font;

/// Glyph coverage bitmaps packed into one single-channel image, rasterized on first use at the
/// pixel size they are drawn at. The renderer uploads the image whenever it changes.
class GlyphAtlas {
  public:
    /// A packed glyph: its corners in the image (0 to 1, rows from the top) and where its
    /// bitmap sits from the pen position, in pixels, y down. Empty glyphs (spaces) have no size.
    struct Glyph {
        glm::vec2 uvMin{0};
        glm::vec2 uvMax{0};
        glm::vec2 offset{0};
        glm::vec2 size{0};
    };

    /// The image's size. The most text a scene shows fills 64 rows at the default window and
    /// 203 at 1215x2160; a square atlas spent another 0.5 MiB, and as much again in its
    /// texture, on rows never used.
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 512;

    GlyphAtlas();

    /// The glyph at a pixel size, rasterizing and packing it when new. Null when the image is
    /// full; Clear() then makes room.
    const Glyph* Find(const Font& font, int pixelSize, int glyph);
    /// Forgets every glyph (their texture corners become invalid).
    void Clear();

    /// The packed image, for a renderer to upload; its version changes whenever it does.
    GrayImage grayImage() const { return {image.data(), WIDTH, HEIGHT, imageVersion}; }

  private:
    static constexpr int PADDING = 1;

    std::map<std::tuple<uint64_t, int, int>, Glyph> glyphs;
    std::vector<uint8_t> image;
    int shelfX = PADDING;
    int shelfY = PADDING;
    int shelfHeight = 0;
    uint64_t imageVersion = 1;
};

}  // namespace engine
