/*
 * Holds one layout with the inputs it was made from; the returned reference is to that layout, so
 * a later call with other inputs overwrites it.
 */
#include "engine/ui/TextLayoutCache.h"

namespace engine {

const TextLayout::Result& TextLayoutCache::Get(const Font& laidFont, float laidPixelSize,
                                               std::string_view utf8, glm::vec2 laidBox,
                                               TextAnchor laidAnchor) {
    // Fonts are compared by address; the initial null matches none.
    if (font != &laidFont || pixelSize != laidPixelSize || box != laidBox || anchor != laidAnchor ||
        text != utf8) {
        result = TextLayout::Lay(laidFont, laidPixelSize, utf8, laidBox, laidAnchor);
        font = &laidFont;
        pixelSize = laidPixelSize;
        text.assign(utf8);
        box = laidBox;
        anchor = laidAnchor;
    }
    return result;
}

}  // namespace engine
