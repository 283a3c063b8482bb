#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/GrayImage.h"
#include "engine/ui/Font.h"

namespace {

int CoverageIn(const engine::GrayImage& image, const engine::GlyphAtlas::Glyph& glyph) {
    const int x0 = static_cast<int>(glyph.uvMin.x * static_cast<float>(image.width));
    const int y0 = static_cast<int>(glyph.uvMin.y * static_cast<float>(image.height));
    int sum = 0;
    for (int y = y0; y < y0 + static_cast<int>(glyph.size.y); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(glyph.size.x); ++x) {
            sum += image.pixels[y * image.width + x];
        }
    }
    return sum;
}

// The renderer uploads the image only when its version moves: a glyph packed without a new
// version would be drawn from a stale texture, a version moved every frame would upload 1 MB
// each frame.
TEST(GlyphAtlas, TheImageChangesItsVersionExactlyWhenItsPixelsChange) {
    const engine::Font* font = engine::Font::Default(false);
    if (!font) GTEST_SKIP() << "the UI font is not installed";
    engine::GlyphAtlas atlas;
    const engine::GrayImage empty = atlas.grayImage();
    EXPECT_EQ(empty.width, engine::GlyphAtlas::WIDTH);
    EXPECT_EQ(empty.height, engine::GlyphAtlas::HEIGHT);

    const engine::GlyphAtlas::Glyph* a = atlas.Find(*font, 48, font->GlyphIndex('A'));
    ASSERT_NE(a, nullptr);
    const engine::GrayImage packed = atlas.grayImage();
    EXPECT_NE(packed.version, empty.version);
    EXPECT_GT(CoverageIn(packed, *a), 0) << "the glyph's corners frame its coverage";

    atlas.Find(*font, 48, font->GlyphIndex('A'));
    atlas.Find(*font, 48, font->GlyphIndex(' '));  // nothing to draw, nothing packed
    EXPECT_EQ(atlas.grayImage().version, packed.version);

    atlas.Clear();
    const engine::GrayImage cleared = atlas.grayImage();
    EXPECT_NE(cleared.version, packed.version);
    EXPECT_TRUE(std::all_of(cleared.pixels, cleared.pixels + cleared.width * cleared.height,
                            [](uint8_t p) { return p == 0; }));
}

}  // namespace
