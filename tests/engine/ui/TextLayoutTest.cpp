/*
 * Checks how TextLayout decodes UTF-8 and places glyphs in a box. The decoding test needs no font
 * and runs everywhere, while the layout tests share a fixture that skips them when the default
 * font cannot be found. Expected positions are derived from measured line widths rather than fixed
 * numbers, so they don't depend on the font's exact metrics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

using engine::TextAnchor;
using engine::TextLayout;

namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font = engine::Font::Default(false);
        // Skipping in SetUp keeps the test body from running, so Lay can dereference the font
        // without a check of its own.
        if (!font) GTEST_SKIP() << "the UI font is not installed";
    }
    TextLayout::Result Lay(const std::string& text, glm::vec2 box, TextAnchor anchor) {
        return TextLayout::Lay(*font, 40, text, box, anchor);
    }
    const engine::Font* font = nullptr;
};

}  // namespace

TEST(TextLayoutDecode, Utf8BecomesCodePointsAndBadBytesBecomeReplacements) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    // C3 A9 carries the bits 3 and 0x29, giving 3 * 64 + 41 = 0xE9. A sequence cut short yields
    // one replacement per byte, hence two for E2 82.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC!", {0x20AC, '!'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\x80x", {0xFFFD, 'x'}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::DecodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineInTheBox) {
    const glm::vec2 box(400, 200);
    const auto left = Lay("Stage 1", box, TextAnchor::UpperLeft);
    const auto centre = Lay("Stage 1", box, TextAnchor::MiddleCenter);
    const auto right = Lay("Stage 1", box, TextAnchor::LowerRight);
    const float width = left.lineWidths.at(0);
    ASSERT_GT(width, 0);
    EXPECT_FLOAT_EQ(left.glyphs.front().pen.x, 0);
    EXPECT_FLOAT_EQ(centre.glyphs.front().pen.x, (box.x - width) / 2);
    EXPECT_FLOAT_EQ(right.glyphs.front().pen.x, box.x - width);
    // Baselines: below the top by the ascent, in the middle, and above the bottom.
    EXPECT_GT(left.glyphs.front().pen.y, 0);
    EXPECT_LT(left.glyphs.front().pen.y, 40);
    // Pen y grows downwards, so the upper, middle and lower anchors give rising values.
    EXPECT_LT(left.glyphs.front().pen.y, centre.glyphs.front().pen.y);
    EXPECT_LT(centre.glyphs.front().pen.y, right.glyphs.front().pen.y);
    EXPECT_LT(right.glyphs.front().pen.y, box.y);
    EXPECT_EQ(left.glyphs.size(), 6u) << "the space is not drawn";
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndBeforeWordsThatWouldCrossTheEdge) {
    const auto oneLine = Lay("tap to start", {1000, 100}, TextAnchor::UpperLeft);
    EXPECT_EQ(oneLine.lineWidths.size(), 1u);
    const float whole = oneLine.lineWidths[0];
    // One unit less than the full width is just too narrow for the last word, so exactly one break
    // is expected.
    const auto wrapped = Lay("tap to start", {whole - 1, 100}, TextAnchor::UpperLeft);
    ASSERT_EQ(wrapped.lineWidths.size(), 2u);
    EXPECT_LT(wrapped.lineWidths[0], whole);
    // "start" starts the second line at the left edge, one line lower.
    const TextLayout::Placed& s = wrapped.glyphs[5];
    // Spaces leave no glyph, so "tap" and "to" fill indexes 0 to 4 and index 5 is the s of
    // "start".
    EXPECT_FLOAT_EQ(s.pen.x, 0);
    EXPECT_FLOAT_EQ(s.pen.y - wrapped.glyphs[0].pen.y, wrapped.lineAdvance);
    // The box is wide enough for all three letters, so only the newlines can cause these breaks.
    const auto broken = Lay("a\nb\nc", {1000, 100}, TextAnchor::UpperLeft);
    EXPECT_EQ(broken.lineWidths.size(), 3u);
    // A single word wider than the box overflows rather than vanishing.
    EXPECT_EQ(Lay("congratulations", {10, 100}, TextAnchor::UpperLeft).glyphs.size(), 15u);
}
