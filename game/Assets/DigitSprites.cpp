#include "game/Assets/DigitSprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vector_relational.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "game/Select/NumberImageHolder.h"

namespace lockstep {

namespace {

// Glyphs are drawn in a 60 x 100 box (y up) with strokes of STROKE units and round ends.
constexpr float BOX_W = 60, BOX_H = 100, STROKE = 15;
constexpr float PIXELS_PER_UNIT = 1.28f;
constexpr int MARGIN = 4;  // pixels around the box, so the smoothed edges are not cut
constexpr int HEIGHT = static_cast<int>(BOX_H * PIXELS_PER_UNIT) + 2 * MARGIN;
constexpr int WIDTH = static_cast<int>(HEIGHT * DigitSprites::ASPECT);
constexpr float PI = 3.14159265f;

/// A straight stroke, or a circular one (degrees, counter-clockwise from `from` to `to`).
struct Stroke {
    bool arc;
    glm::vec2 a;  // line start, or arc centre
    glm::vec2 b;  // line end, or (radius, unused)
    float from = 0, to = 0;
};

Stroke Line(glm::vec2 a, glm::vec2 b) {
    return {false, a, b};
}
Stroke Arc(glm::vec2 centre, float radius, float from, float to) {
    return {true, centre, {radius, 0}, from, to};
}
Stroke Circle(glm::vec2 centre, float radius) {
    return Arc(centre, radius, 0, 360);
}

/// A stroke made ready to draw: an arc's end points worked out once, and the box (in the box's
/// units) beyond which it covers no pixel.
struct Placed {
    Stroke stroke;
    glm::vec2 start{0}, end{0};
    glm::vec2 low{0}, high{0};
};

Placed Place(const Stroke& s) {
    // A whole pixel past the smoothed edge: a stroke that far away gives exactly no cover.
    const float reach = STROKE / 2 + 1 / PIXELS_PER_UNIT;
    Placed placed{s};
    if (!s.arc) {
        placed.low = glm::min(s.a, s.b) - reach;
        placed.high = glm::max(s.a, s.b) + reach;
        return placed;
    }
    const float radius = s.b.x;
    const auto at = [&](float degrees) {
        const float r = degrees * PI / 180;
        return s.a + radius * glm::vec2(std::cos(r), std::sin(r));
    };
    placed.start = at(s.from);
    placed.end = at(s.to);
    placed.low = s.a - (radius + reach);
    placed.high = s.a + (radius + reach);
    return placed;
}

float Distance(const Placed& placed, glm::vec2 p) {
    const Stroke& s = placed.stroke;
    if (!s.arc) {
        const glm::vec2 ab = s.b - s.a;
        const float t = std::clamp(glm::dot(p - s.a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::distance(p, s.a + ab * t);
    }
    const glm::vec2 d = p - s.a;
    const float radius = s.b.x;
    // A whole circle needs no angle.
    if (s.to - s.from >= 360) return std::abs(glm::length(d) - radius);
    float angle = std::atan2(d.y, d.x) * 180 / PI;
    while (angle < s.from) angle += 360;
    if (angle <= s.to) return std::abs(glm::length(d) - radius);
    return std::min(glm::distance(p, placed.start), glm::distance(p, placed.end));
}

/// The strokes of each digit, in the box's units.
std::vector<Stroke> Strokes(int digit) {
    switch (digit) {
        case 0:
            return {Line({7.5f, 31}, {7.5f, 69}), Line({52.5f, 31}, {52.5f, 69}),
                    Arc({30, 69}, 22.5f, 0, 180), Arc({30, 31}, 22.5f, 180, 360)};
        case 1:
            return {Line({34, 7.5f}, {34, 92.5f}), Line({34, 92.5f}, {16, 77})};
        case 2:
            return {Arc({30, 70}, 22.5f, -35, 165), Line({48.4f, 57.1f}, {7.5f, 7.5f}),
                    Line({7.5f, 7.5f}, {52.5f, 7.5f})};
        case 3:
            return {Arc({29, 72}, 20.5f, -90, 160), Arc({29, 29.5f}, 22, -160, 90)};
        case 4:
            return {Line({40, 92.5f}, {40, 7.5f}), Line({40, 92.5f}, {7.5f, 33}),
                    Line({7.5f, 33}, {52.5f, 33})};
        case 5:
            return {Line({51, 92.5f}, {13, 92.5f}), Line({13, 92.5f}, {10.5f, 55}),
                    Arc({29, 32}, 23.5f, -155, 128), Line({10.5f, 55}, {14.5f, 50.5f})};
        case 6:
            return {Circle({30, 30}, 22.5f), Arc({60, 36}, 52.5f, 100, 180),
                    Line({7.5f, 36}, {7.5f, 30})};
        case 7:
            return {Line({7.5f, 92.5f}, {52.5f, 92.5f}), Line({52.5f, 92.5f}, {22, 7.5f})};
        case 8:
            return {Circle({30, 72}, 20.5f), Circle({30, 29.5f}, 22)};
        default: {
            // Nine is six turned half round.
            std::vector<Stroke> strokes = Strokes(6);
            for (Stroke& s : strokes) {
                s.a = glm::vec2(BOX_W, BOX_H) - s.a;
                if (s.arc) {
                    s.from += 180;
                    s.to += 180;
                } else {
                    s.b = glm::vec2(BOX_W, BOX_H) - s.b;
                }
            }
            return strokes;
        }
    }
}

std::shared_ptr<const engine::Sprite> Digit(int digit) {
    std::vector<Placed> strokes;
    for (const Stroke& s : Strokes(digit)) strokes.push_back(Place(s));
    std::vector<uint8_t> rgba(static_cast<size_t>(WIDTH * HEIGHT * 4));
    const float left = (WIDTH - BOX_W * PIXELS_PER_UNIT) / 2;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // Pixel centre in box units, y up (rows run from the top).
            const glm::vec2 p{(x + 0.5f - left) / PIXELS_PER_UNIT,
                              (HEIGHT - MARGIN - (y + 0.5f)) / PIXELS_PER_UNIT};
            float d = 1e9f;
            for (const Placed& s : strokes) {
                if (glm::any(glm::lessThan(p, s.low)) || glm::any(glm::greaterThan(p, s.high))) {
                    continue;
                }
                d = std::min(d, Distance(s, p));
            }
            // Smoothed over one pixel at the stroke's edge.
            const float cover = std::clamp((STROKE / 2 - d) * PIXELS_PER_UNIT + 0.5f, 0.0f, 1.0f);
            uint8_t* px = &rgba[static_cast<size_t>((y * WIDTH + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<uint8_t>(cover * 255.0f);
        }
    }
    return std::make_shared<engine::Sprite>("digit" + std::to_string(digit), WIDTH, HEIGHT,
                                            std::move(rgba));
}

/// The ten digits, drawn at the first call.
const std::vector<std::shared_ptr<const engine::Sprite>>& Digits() {
    static const std::vector<std::shared_ptr<const engine::Sprite>> digits = [] {
        std::vector<std::shared_ptr<const engine::Sprite>> made;
        for (int digit = 0; digit <= 9; ++digit) made.push_back(Digit(digit));
        return made;
    }();
    return digits;
}

}  // namespace

std::shared_ptr<const NumberImageHolder> DigitSprites::Register() {
    auto holder = std::make_shared<NumberImageHolder>();
    engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
    for (const std::shared_ptr<const engine::Sprite>& sprite : Digits()) {
        holder->numberImages.push_back(sprite->name());
        library.Keep(sprite);
    }
    return holder;
}

}  // namespace lockstep
