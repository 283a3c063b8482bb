#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "IconPainter.h"
#include "engine/render/WorldDraw.h"

using lockstep::IconPainter;
using lockstep::StageData;

namespace {

using Pixel = std::array<uint8_t, 3>;

StageData Palette() {
    StageData stage;
    stage.Colors = {{0.0f, 0.3f, 0.3f, 1}, {0.5f, 0.45f, 0.9f, 1}};
    stage.BackgroundColor = {1.0f, 0.93f, 0.91f, 1};
    return stage;
}

Pixel ToPixel(glm::vec3 c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

Pixel At(const std::vector<uint8_t>& rgba, int size, int x, int y) {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

}  // namespace

// Each cube's faces the camera sees show in the cube's colour lit as the game lights it, the
// nearer cube over the farther; everything outside the circle a round launcher mask keeps is
// background, and every pixel is opaque.
TEST(IconPainter, ShowsBothCubesLitInsideTheMaskOnTheBackground) {
    const StageData stage = Palette();
    for (int size : {IconPainter::MIN_SIZE, 192}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> rgba = IconPainter::Paint(stage, size);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(size * size * 4));

        const Pixel background = ToPixel(stage.BackgroundColor);
        std::set<Pixel> seen;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Pixel p = At(rgba, size, x, y);
                seen.insert(p);
                ASSERT_EQ(rgba[(static_cast<size_t>(y) * size + x) * 4 + 3], 255);
                const float dx = static_cast<float>(x) + 0.5f - size * 0.5f;
                const float dy = static_cast<float>(y) + 0.5f - size * 0.5f;
                if (std::hypot(dx, dy) > IconPainter::REACH * size + 1.0f) {
                    ASSERT_EQ(p, background) << "at " << x << "," << y;
                }
            }
        }
        // The first cube's +x face touches the second cube: hidden, whatever order they paint.
        struct Face {
            size_t cube;
            glm::vec3 normal;
            bool shown;
        };
        const Face faces[] = {
            {0, {0, 1, 0}, true}, {0, {0, 0, -1}, true}, {0, {1, 0, 0}, false},
            {1, {0, 1, 0}, true}, {1, {1, 0, 0}, true},  {1, {0, 0, -1}, true},
        };
        for (const Face& f : faces) {
            const glm::vec3 lit =
                glm::vec3(stage.Colors[f.cube]) * engine::WorldDraw::Shade(f.normal);
            EXPECT_EQ(seen.count(ToPixel(lit)) == 1, f.shown)
                << "cube " << f.cube << ", face (" << f.normal.x << "," << f.normal.y << ","
                << f.normal.z << ")";
        }
    }
}
