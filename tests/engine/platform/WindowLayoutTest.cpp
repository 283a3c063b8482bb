/*
 * Checks the arithmetic that places a portrait game area in a drawable, converts window and touch
 * positions into its pixels, and bounds a requested window size. Resize takes the window size and
 * then the drawable size, and the conversions depend on both. Fit is static and needs no layout.
 */
#include <gtest/gtest.h>

#include "engine/platform/WindowLayout.h"

using engine::WindowLayout;

TEST(WindowLayout, TheGameAreaIsPortraitWithBarsAtTheSidesOfWiderDrawables) {
    struct Case {
        glm::ivec2 drawable;
        WindowLayout::Area area;
    };
    // For 1920x1080 the strip is 1080 * 9 / 16 = 607.5, rounded to 608 wide, and starts at (1920 -
    // 608) / 2 = 656. An empty or negative drawable still gives a 1x1 area.
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},       // exactly 9:16
        {{540, 1200}, {0, 0, 540, 1200}},     // taller: all of it
        {{1920, 1080}, {656, 0, 608, 1080}},  // wider: a centred strip
        {{0, -5}, {0, 0, 1, 1}},              // minimised to nothing
    };
    for (const Case& c : cases) {
        WindowLayout layout;
        layout.Resize(c.drawable, c.drawable);
        EXPECT_EQ(layout.gameArea(), c.area) << c.drawable.x << "x" << c.drawable.y;
    }
}

TEST(WindowLayout, PointsLandInScreenPixelsOfTheGameAreaFromTheLowerLeft) {
    WindowLayout dense;  // two pixels to a window unit each way
    dense.Resize({540, 960}, {1080, 1920});
    EXPECT_EQ(dense.FromWindow({0, 0}), glm::vec2(0, 1920));
    EXPECT_EQ(dense.FromWindow({540, 960}), glm::vec2(1080, 0));
    // Touches come as fractions of the window with y running down: 0.25 * 1080 = 270 and (1 -
    // 0.75) * 1920 = 480.
    EXPECT_EQ(dense.FromTouch({0.25f, 0.75f}), glm::vec2(270, 480));

    WindowLayout barred;
    barred.Resize({1920, 1080}, {1920, 1080});
    EXPECT_EQ(barred.FromWindow({656, 1080}), glm::vec2(0, 0));
    // The bar is subtracted: 0.5 * 1920 - 656 = 304.
    EXPECT_EQ(barred.FromTouch({0.5f, 0.5f}), glm::vec2(304, 540));
    EXPECT_LT(barred.FromWindow({100, 500}).x, 0) << "a press on a bar lands off the game area";
}

TEST(WindowLayout, FitBoundsEachSideByTheDisplayAndTheGpu) {
    struct Case {
        glm::ivec2 requested, display, gpu;
        glm::vec2 density;
        glm::ivec2 fitted;
    };
    // A bound of 0 counts as unknown and does not limit. The GPU bound is in pixels, so density
    // divides it: 8192 / 2 = 4096. Sides are bounded separately, so the shape may change.
    const Case cases[] = {
        {{540, 960}, {1920, 1080}, {16384, 16384}, {1, 1}, {540, 960}},      // fits
        {{16384, 16384}, {1280, 1024}, {8192, 8192}, {1, 1}, {1280, 1024}},  // display
        {{16384, 16384}, {0, 0}, {8192, 4096}, {1, 1}, {8192, 4096}},        // GPU only
        {{16384, 16384}, {0, 0}, {8192, 8192}, {2, 2}, {4096, 4096}},        // dense pixels
        {{5000, 3000}, {3840, 2160}, {2048, 2048}, {1, 1}, {2048, 2048}},    // GPU below it
        {{1080, 1920}, {1920, 1050}, {0, 0}, {1, 1}, {1080, 1050}},          // one side
        {{16384, 16384}, {0, 0}, {0, 0}, {1, 1}, {16384, 16384}},            // bounds unknown
    };
    for (const Case& c : cases) {
        const glm::ivec2 fitted = WindowLayout::Fit(c.requested, c.display, c.gpu, c.density);
        EXPECT_EQ(fitted, c.fitted)
            << c.requested.x << "x" << c.requested.y << " on " << c.display.x << "x" << c.display.y
            << ", GPU " << c.gpu.x << "x" << c.gpu.y;
    }
}
