#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayoutCache.h"

namespace engine {

/// A UI label in its RectTransform: UTF-8 text, wrapped at word boundaries to the rectangle's
/// width, lines broken at '\n', placed by its alignment. Drawn with the system font at the
/// screen's resolution.
class Text : public Graphic {
  public:
    Text() : Graphic(Kind::Text) {}
    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }
    /// Height of a line of text in canvas pixels.
    float fontSize() const { return size; }
    void SetFontSize(float value) { size = value; }
    TextAnchor alignment() const { return anchor; }
    void SetAlignment(TextAnchor value) { anchor = value; }
    bool bold() const { return isBold; }
    void SetBold(bool value) { isBold = value; }
    /// The layout the canvas drew last, kept for the next frame.
    TextLayoutCache& layoutCache() const { return layout; }

  private:
    std::string content;
    float size = 48.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool isBold = false;
    mutable TextLayoutCache layout;  // drawing state, not part of what the label says
};

}  // namespace engine
