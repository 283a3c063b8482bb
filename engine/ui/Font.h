#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A TrueType font mapped into memory: metrics for laying out text and glyph coverage bitmaps.
class Font {
  public:
    static constexpr const char* FONT_DIRECTORY = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
    static constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";

    /// A glyph's coverage, rows from the top; `offset` is its top-left corner from the pen
    /// position on the baseline, in pixels, y down.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int offsetX = 0;
        int offsetY = 0;
        std::vector<uint8_t> coverage;
    };

    /// The UI font, loaded on first use and kept for the process. Null when the file cannot be
    /// read; that is said once on standard error and text is then not drawn.
    static const Font* Default(bool bold);
    /// Reads a font file; null, with `error` naming the file and the problem, when it is not one.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
    ~Font();

    /// Factor from font units to pixels for text whose lines are `pixels` high.
    float ScaleForPixelHeight(float pixels) const;
    /// Height above the baseline, depth below it (negative) and the gap between lines, in font
    /// units.
    float ascent() const { return ascentUnits; }
    float descent() const { return descentUnits; }
    float lineGap() const { return lineGapUnits; }
    /// The glyph for a code point (0, the missing glyph, when the font has none).
    int GlyphIndex(uint32_t codepoint) const;
    /// How far the pen moves after the glyph, in font units.
    float Advance(int glyph) const;
    /// Extra advance between two glyphs, in font units.
    float Kerning(int first, int second) const;
    /// The glyph's coverage at a scale from ScaleForPixelHeight.
    Bitmap Rasterize(int glyph, float scale) const;
    /// Distinguishes fonts in glyph caches.
    uint64_t id() const { return fontId; }

  private:
    struct Info;
    Font();

    const unsigned char* data = nullptr;  // the file, mapped
    size_t dataBytes = 0;
    std::unique_ptr<Info> info;
    float ascentUnits = 0;
    float descentUnits = 0;
    float lineGapUnits = 0;
    uint64_t fontId = 0;
};

}  // namespace engine
