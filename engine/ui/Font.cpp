/*
 * Maps a TrueType file into memory and answers metric and glyph bitmap queries on it through
 * stb_truetype. Load checks the file, maps it, parses it and stores the vertical metrics; Default
 * keeps one regular and one bold font made that way. Metrics stay in font units, so they need the
 * factor from ScaleForPixelHeight to become pixels, the same factor Rasterize takes.
 */
#include "engine/ui/Font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <iostream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Runtime.h"

namespace engine {

// stb's parsed state points into the mapped file, so the mapping must last as long as the Font.
struct Font::Info {
    stbtt_fontinfo font;
};

Font::Font() : info(std::make_unique<Info>()) {
    // Ids start at 1 and are not reused, so a cache keyed by id cannot take a new font for a freed
    // one.
    static std::atomic<uint64_t> nextId{1};
    fontId = nextId++;
}

Font::~Font() {
    if (data) munmap(const_cast<unsigned char*>(data), dataBytes);
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    // Mapped, not read: only the pages of the glyphs drawn become resident, and they are the
    // page cache's, not the game's heap (the two UI fonts are 1.4 MiB whole).
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = file.string() + ": cannot be opened";
        return nullptr;
    }
    struct stat status {};
    const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // Too short for a font header: stb would read past the end.
    const size_t bytes = regular && status.st_size >= 12 ? static_cast<size_t>(status.st_size) : 0;
    // With no usable bytes mmap is skipped; `bytes` then tells the two errors below apart.
    void* mapped = bytes ? mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (mapped == MAP_FAILED) {
        error = file.string() + (bytes ? ": cannot be read" : ": not a TrueType font");
        return nullptr;
    }
    // From here the Font owns the mapping, so the failure return below unmaps it.
    std::unique_ptr<Font> font(new Font());
    font->data = static_cast<const unsigned char*>(mapped);
    font->dataBytes = bytes;
    const int offset = stbtt_GetFontOffsetForIndex(font->data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info->font, font->data, offset)) {
        error = file.string() + ": not a TrueType font";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info->font, &ascent, &descent, &gap);
    font->ascentUnits = static_cast<float>(ascent);
    font->descentUnits = static_cast<float>(descent);
    font->lineGapUnits = static_cast<float>(gap);
    return font;
}

const Font* Font::Default(bool bold) {
    struct Slot {
        std::unique_ptr<Font> font;
        bool tried = false;
    };
    static Slot slots[2];
    Slot& slot = slots[bold ? 1 : 0];
    if (!slot.tried) {
        // Set before loading, so a failure is neither retried nor reported again.
        slot.tried = true;
        std::string error;
        slot.font =
            Load(std::filesystem::path(FONT_DIRECTORY) / (bold ? BOLD_FILE : REGULAR_FILE), error);
        if (!slot.font) {
            std::ostream& out =
                Runtime::HasCurrent() ? Runtime::Current().messages().Line() : std::cerr;
            out << "font " << error << "; text is not drawn\n";
        }
    }
    return slot.font.get();
}

// Pixels divided by ascent minus descent: with 1900 and -500 units, 24 pixels give 24 / 2400 =
// 0.01.
float Font::ScaleForPixelHeight(float pixels) const {
    return stbtt_ScaleForPixelHeight(&info->font, pixels);
}

int Font::GlyphIndex(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&info->font, static_cast<int>(codepoint));
}

float Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info->font, glyph, &advance, &bearing);
    return static_cast<float>(advance);
}

float Font::Kerning(int first, int second) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info->font, first, second));
}

Font::Bitmap Font::Rasterize(int glyph, float scale) const {
    Bitmap b;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen, y down: corners (1, -12) and (9, 0) give 8 by 12 at offset
    // (1, -12).
    stbtt_GetGlyphBitmapBox(&info->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.offsetX = x0;
    b.offsetY = y0;
    if (b.width <= 0 || b.height <= 0) {
        b.width = b.height = 0;
        return b;
    }
    b.coverage.resize(static_cast<size_t>(b.width) * b.height);
    // The stride equals the width, so rows are packed without gaps, as GlyphAtlas::Find expects.
    stbtt_MakeGlyphBitmap(&info->font, b.coverage.data(), b.width, b.height, b.width, scale, scale,
                          glyph);
    return b;
}

}  // namespace engine
