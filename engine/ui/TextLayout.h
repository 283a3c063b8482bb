#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

/// Places text in a box, in pixels: lines broken at '\n' and, when a word would cross the box's
/// right edge, before that word; each line aligned in the box as the anchor says.
class TextLayout {
  public:
    /// A glyph's pen position on its baseline, from the box's top-left corner, y down.
    struct Placed {
        int glyph;
        glm::vec2 pen;
    };
    struct Result {
        std::vector<Placed> glyphs;  // spaces and line breaks left out
        std::vector<float> lineWidths;
        float lineAdvance = 0;
    };

    /// Lays out `utf8` at lines `pixelSize` high in a box of `box` pixels.
    static Result Lay(const Font& font, float pixelSize, std::string_view utf8, glm::vec2 box,
                      TextAnchor anchor);
    /// The code points of UTF-8 text; malformed bytes become U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(std::string_view utf8);
};

}  // namespace engine
