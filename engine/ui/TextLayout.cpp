/*
 * Turns UTF-8 text into positioned glyphs in three passes: decoding to code points, filling lines
 * greedily, then aligning the finished lines in the box. Pen positions stay relative to their line
 * until the last pass, because a line's left edge depends on its final width. Spaces take part in
 * measuring and breaking but give no glyph in the result.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

namespace engine {

namespace {

constexpr uint32_t REPLACEMENT = 0xFFFD;

struct Item {
    int glyph;
    float x;  // pen position from the line's start
    bool space;
};

struct Line {
    std::vector<Item> items;
    float width = 0;
};

// Width of the first `end` items, taken as the last one's pen position plus its advance; kerning
// is already in that position.
float Width(const std::vector<Item>& items, size_t end, const Font& font, float scale) {
    if (end == 0) return 0;
    return items[end - 1].x + font.Advance(items[end - 1].glyph) * scale;
}

}  // namespace

std::vector<uint32_t> TextLayout::DecodeUtf8(std::string_view utf8) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t extra = 0;
        uint32_t cp = lead;
        // The lead byte's high bits tell how many bytes follow and its low bits start the value.
        // For C3 A9, C3 >> 5 is 6, so one byte follows, and (3 << 6) | 0x29 gives E9.
        if ((lead >> 5) == 6) {
            extra = 1, cp = lead & 0x1F;
        } else if ((lead >> 4) == 14) {
            extra = 2, cp = lead & 0x0F;
        } else if ((lead >> 3) == 30) {
            extra = 3, cp = lead & 0x07;
        } else if (lead >= 0x80) {
            extra = utf8.size();  // a stray continuation byte or worse
        }
        // A sequence cut off by the end of the text fails here, and so does a bad lead byte, whose
        // `extra` is the whole length.
        bool ok = i + extra < utf8.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : REPLACEMENT);
        // After a malformed sequence only one byte is skipped, so a good character right behind it
        // is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

TextLayout::Result TextLayout::Lay(const Font& font, float pixelSize, std::string_view utf8,
                                   glm::vec2 box, TextAnchor anchor) {
    const float scale = font.ScaleForPixelHeight(pixelSize);
    Result result;
    result.lineAdvance = (font.ascent() - font.descent() + font.lineGap()) * scale;

    // Starting with one line means empty text still yields a line, of width 0.
    std::vector<Line> lines(1);
    int previous = -1;
    for (uint32_t cp : DecodeUtf8(utf8)) {
        Line* line = &lines.back();
        if (cp == '\n') {
            line->width = Width(line->items, line->items.size(), font, scale);
            lines.emplace_back();
            previous = -1;
            continue;
        }
        const int glyph = font.GlyphIndex(cp);
        const bool space = cp == ' ';
        float x = Width(line->items, line->items.size(), font, scale);
        if (previous >= 0) x += font.Kerning(previous, glyph) * scale;
        line->items.push_back({glyph, x, space});
        previous = glyph;
        // A space never causes a break; it may hang past the edge, and the break comes with the
        // next glyph that crosses.
        if (space || Width(line->items, line->items.size(), font, scale) <= box.x) continue;
        // This glyph crosses the edge: move its word to a new line, if it has a start here.
        size_t wordStart = line->items.size() - 1;
        while (wordStart > 0 && !line->items[wordStart - 1].space) --wordStart;
        if (wordStart == 0) continue;  // one word wider than the box: let it overflow
        std::vector<Item> word(line->items.begin() + static_cast<ptrdiff_t>(wordStart),
                               line->items.end());
        size_t end = wordStart;
        while (end > 0 && line->items[end - 1].space) --end;
        line->items.resize(end);
        // Set before the emplace_back below, which can move the lines in memory and leave `line`
        // dangling. Trailing spaces are gone by now, so they do not push centred or right-aligned
        // text aside.
        line->width = Width(line->items, end, font, scale);
        // Rebases the word to its new line: glyphs at 50 and 60 move to 0 and 10.
        const float shift = word.front().x;
        for (Item& item : word) item.x -= shift;
        lines.emplace_back();
        lines.back().items = std::move(word);
    }
    Line& last = lines.back();
    last.width = Width(last.items, last.items.size(), font, scale);

    // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, giving row 1 and
    // column 2.
    const int row = static_cast<int>(anchor) / 3;
    const int column = static_cast<int>(anchor) % 3;
    const float textHeight = static_cast<float>(lines.size() - 1) * result.lineAdvance +
                             (font.ascent() - font.descent()) * scale;
    const float top = row == 0 ? 0 : row == 1 ? (box.y - textHeight) / 2 : box.y - textHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const float left = column == 0   ? 0
                           : column == 1 ? (box.x - line.width) / 2
                                         : box.x - line.width;
        const float baseline =
            top + font.ascent() * scale + static_cast<float>(i) * result.lineAdvance;
        for (const Item& item : line.items) {
            if (!item.space) result.glyphs.push_back({item.glyph, {left + item.x, baseline}});
        }
        result.lineWidths.push_back(line.width);
    }
    return result;
}

}  // namespace engine
