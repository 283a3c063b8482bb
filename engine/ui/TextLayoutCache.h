#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

/// A text's layout kept from frame to frame: laid out again only when the font, the size, the
/// text, the box or the anchor changed, so a label that stands still costs no allocation.
class TextLayoutCache {
  public:
    /// The layout of `utf8` as TextLayout::Lay gives it, from the last call when nothing changed.
    const TextLayout::Result& Get(const Font& font, float pixelSize, std::string_view utf8,
                                  glm::vec2 box, TextAnchor anchor);

  private:
    TextLayout::Result result;
    const Font* font = nullptr;
    float pixelSize = 0;
    std::string text;
    glm::vec2 box{0, 0};
    TextAnchor anchor = TextAnchor::MiddleCenter;
};

}  // namespace engine
