/*
 * Turns the canvases' graphics into textured or distance-field triangles in a DrawList. A build
 * opens one pass with a canvas-to-clip matrix, sends each graphic through an Emitter in drawing
 * order, then adds the focus ring last so it lies on top. Glyphs come from a shared atlas that can
 * fill up midway. When that happens the half-built pass is rewound, the atlas emptied and the
 * whole pass built once more.
 */
#include "engine/ui/CanvasDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

// The focus ring: a light band edged with dark on both sides, so it reads on the cream screens
// and the dark ones alike, FOCUS_GAP canvas pixels clear of the element.
constexpr float FOCUS_GAP = 8;
// The dark width left showing on each side of the light band, in canvas pixels.
constexpr float FOCUS_EDGE = 5;
constexpr float FOCUS_BAND = 8;
constexpr glm::vec4 FOCUS_LIGHT{1, 1, 1, 1};
constexpr glm::vec4 FOCUS_DARK{0.1f, 0.1f, 0.12f, 1};

// One quad in the element's local space, with its distance-field data.
struct Quad {
    glm::vec2 min, max;
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};  // uvMin at the top-left corner
    DrawMode mode = DrawMode::Textured;
    // Half width, half height, corner radius and band thickness, in the same units as min and max.
    // Glyph quads leave it at zero.
    glm::vec4 shape{0};
};

// Holds references only, so the list and the atlas must outlive it.
class Emitter {
  public:
    Emitter(DrawList& list, GlyphAtlas& atlas) : list(list), atlas(atlas) {}

    // False when the atlas ran out of room.
    bool Element(const Graphic& graphic, float alpha) {
        // A skipped element still returns true, because false would drop the rest of the walk and
        // cause a rebuild.
        if (!graphic.enabled()) return true;
        const RectTransform* rect = graphic.rectTransform();
        if (!rect) return true;
        switch (graphic.kind()) {
            case Graphic::Kind::Image:
                // The cast relies on kind() matching the concrete class.
                AddImage(*rect, static_cast<const Image&>(graphic), alpha);
                return true;
            case Graphic::Kind::Text:
                return AddText(*rect, static_cast<const Text&>(graphic), alpha);
        }
        return true;
    }

    // The ring around the focused element, over everything else.
    void FocusRing(const GameObject& object) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        const auto [low, high] = rect->WorldBounds();
        // The element's own outline when it has one: a disc, or a rounded rectangle scaled
        // as the element is.
        bool round = false;
        float radius = FOCUS_GAP;
        // World width over local width: an element 200 wide that spans 300 gives 1.5, so a corner
        // radius of 20 becomes 30. A zero width falls back to 1 rather than dividing by zero.
        const float scale = rect->rectSize().x > 0 ? (high.x - low.x) / rect->rectSize().x : 1;
        if (const Image* image = object.GetComponent<Image>()) {
            round = image->shape() == Image::Shape::Circle || image->shape() == Image::Shape::Ring;
            if (image->shape() == Image::Shape::RoundedRect) {
                radius = std::min(image->cornerRadius(), rect->rectSize().y / 2) * scale;
            }
        }
        glm::vec2 half = (high - low) / 2.0f;
        // A disc fits the shorter side, so bounds of 100 by 60 get a ring around a circle of
        // radius 30.
        if (round) half = glm::vec2(std::min(half.x, half.y));
        const glm::vec2 centre = (low + high) / 2.0f;
        // The dark band, then the light one over its middle: dark edges on both sides.
        const struct {
            // The distance from the element to the band's outer edge, and the thickness inward
            // from there. Dark covers 8 to 26 pixels out and light 13 to 21, which leaves 5 dark
            // on either side.
            float out, width;
            glm::vec4 color;
        } bands[] = {
            {FOCUS_GAP + 2 * FOCUS_EDGE + FOCUS_BAND, 2 * FOCUS_EDGE + FOCUS_BAND, FOCUS_DARK},
            {FOCUS_GAP + FOCUS_EDGE + FOCUS_BAND, FOCUS_BAND, FOCUS_LIGHT}};
        for (const auto& band : bands) {
            Quad q;
            q.min = centre - half - band.out;
            q.max = centre + half + band.out;
            const glm::vec2 size = half + band.out;
            // The radius grows with the distance so the corners stay concentric with the
            // element's, capped at the shorter half side.
            q.shape = {size, std::min(radius + band.out, std::min(size.x, size.y)), band.width};
            q.mode = round ? DrawMode::Ring : DrawMode::Outline;
            // The bounds are already in canvas pixels, so the identity matrix stands in for the
            // element's own.
            AddQuad(glm::mat4(1.0f), q, band.color, {});
        }
    }

  private:
    void Add(const RectTransform& rect, const Quad& q, glm::vec4 color, TextureRef texture) {
        AddQuad(rect.transform().localToWorldMatrix(), q, color, texture);
    }

    // Each vertex carries its offset from the quad's centre, taken before the matrix is applied,
    // so it stays in the units of the shape data however the element is scaled or turned.
    void AddQuad(const glm::mat4& m, const Quad& q, glm::vec4 color, TextureRef texture) {
        const glm::vec2 centre = (q.min + q.max) / 2.0f;
        auto corner = [&](float x, float y, float u, float v) {
            return DrawVertex{glm::vec3(m * glm::vec4(x, y, 0, 1)),
                              {u, v},
                              color,
                              glm::vec2(x, y) - centre,
                              q.shape,
                              static_cast<float>(q.mode)};
        };
        // Local y runs up while uvMin belongs to the top edge, so the lower corners take uvMax.y.
        const DrawVertex a = corner(q.min.x, q.min.y, q.uvMin.x, q.uvMax.y);
        const DrawVertex b = corner(q.max.x, q.min.y, q.uvMax.x, q.uvMax.y);
        const DrawVertex c = corner(q.max.x, q.max.y, q.uvMax.x, q.uvMin.y);
        const DrawVertex d = corner(q.min.x, q.max.y, q.uvMin.x, q.uvMin.y);
        // Both triangles share the diagonal from a to c and wind the same way.
        const DrawVertex tris[6] = {a, b, c, a, c, d};
        list.AddTriangles(tris, 6, texture, true, false, false);
    }

    void AddImage(const RectTransform& rect, const Image& image, float alpha) {
        glm::vec4 color = image.color();
        color.a *= alpha;
        // The size once, and the corner from it: each asks every parent for its size.
        const glm::vec2 size = rect.rectSize();
        Quad q;
        // The pivot lies at the local origin: a centred pivot and a size of 200 by 100 give
        // corners (-100, -50) and (100, 50).
        q.min = -rect.pivot() * size;
        q.max = q.min + size;
        const glm::vec2 half = (q.max - q.min) / 2.0f;
        // Absolute values keep the clamp's upper bound from falling below zero when a size is
        // negative.
        const float shortest = std::min(std::abs(half.x), std::abs(half.y));
        q.shape = {half, std::clamp(image.cornerRadius(), 0.0f, shortest), image.ringThickness()};
        TextureRef texture;
        switch (image.shape()) {
            case Image::Shape::Plain:
                // An image whose sprite isn't found still adds its quad, with the default texture
                // reference.
                if (const Sprite* sprite = SpriteLibrary::Current().Find(image.sprite())) {
                    texture = {TextureRef::Kind::Sprite, sprite};
                }
                break;
            case Image::Shape::RoundedRect:
                q.mode = DrawMode::RoundedRect;
                break;
            case Image::Shape::Circle:
                q.mode = DrawMode::Circle;
                break;
            case Image::Shape::Ring:
                q.mode = DrawMode::Ring;
                break;
        }
        Add(rect, q, color, texture);
    }

    bool AddText(const RectTransform& rect, const Text& text, float alpha) {
        const Font* font = Font::Default(text.bold());
        if (!font || text.text().empty()) return true;
        // Rasterize at the screen's resolution so glyphs map onto pixels one to one.
        const float scale = Canvas::ScaleFactor();
        // At a scale of 1.5, a font size of 40 is rasterized at 60 pixels. The floor of 1 keeps
        // tiny text from asking for size zero.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
        const glm::vec2 size = rect.rectSize();
        // Layout works in screen pixels, so the box is scaled up here and each glyph's position
        // divided back down below.
        const TextLayout::Result& laid = text.layoutCache().Get(
            *font, static_cast<float>(pixelSize), text.text(), size * scale, text.alignment());
        glm::vec4 color = text.color();
        color.a *= alpha;
        const glm::vec2 topLeft = -rect.pivot() * size + glm::vec2(0, size.y);
        for (const TextLayout::Placed& placed : laid.glyphs) {
            const GlyphAtlas::Glyph* glyph = atlas.Find(*font, pixelSize, placed.glyph);
            // Quads already added for this text stay in the list until Build rewinds it.
            if (!glyph) return false;
            if (glyph->size.x <= 0) continue;
            const glm::vec2 from = placed.pen + glyph->offset;  // pixels, y down
            const glm::vec2 to = from + glyph->size;
            Quad q;
            // The layout's y runs down, so the glyph's bottom comes from to.y. At scale 1.5, y
            // from 30 to 60 becomes -40 to -20 relative to the top-left corner.
            q.min = topLeft + glm::vec2(from.x, -to.y) / scale;
            q.max = topLeft + glm::vec2(to.x, -from.y) / scale;
            q.uvMin = glyph->uvMin;
            q.uvMax = glyph->uvMax;
            q.mode = DrawMode::Glyph;
            Add(rect, q, color, {TextureRef::Kind::Glyphs, nullptr});
        }
        return true;
    }

    DrawList& list;
    GlyphAtlas& atlas;
};

bool BuildPass(DrawList& list, GlyphAtlas& atlas) {
    const glm::vec2 size = Canvas::Size();
    // Maps x from 0 to 1080 onto -1 to 1, and the canvas height likewise, while z is flattened to
    // 0.
    glm::mat4 toClip(1.0f);
    toClip[0][0] = 2.0f / size.x;
    toClip[1][1] = 2.0f / size.y;
    toClip[2][2] = 0.0f;
    toClip[3][0] = -1.0f;
    toClip[3][1] = -1.0f;
    list.BeginPass(toClip);
    Emitter emitter(list, atlas);
    bool fitted = true;
    Canvas::ForEachGraphicInDrawOrder([&](Graphic& graphic, float alpha) {
        // The walk can't be stopped early, so after a failure the remaining graphics are visited
        // but skipped.
        if (fitted) fitted = emitter.Element(graphic, alpha);
    });
    if (const GameObject* focused = FocusNavigator::Current().focused()) {
        emitter.FocusRing(*focused);
    }
    return fitted;
}

}  // namespace

void CanvasDraw::Build(DrawList& list, GlyphAtlas& atlas) {
    // Taken before anything is added, so a rewind drops this attempt alone and keeps earlier
    // passes.
    const size_t passes = list.passes().size();
    const size_t vertices = list.vertices().size();
    if (BuildPass(list, atlas)) return;
    // The atlas is full of glyphs from earlier frames: start it afresh with this frame's.
    list.Rewind(passes, vertices);
    // Clearing gives up the atlas places that the first attempt's quads pointed at, so those quads
    // can't be reused.
    atlas.Clear();
    // There is no third attempt: if this frame's glyphs alone overflow the atlas, the list keeps
    // what came before the failing glyph, plus the focus ring.
    BuildPass(list, atlas);
}

}  // namespace engine
