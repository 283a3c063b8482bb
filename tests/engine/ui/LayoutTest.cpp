#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Screen.h"

using engine::Canvas;
using engine::RectTransform;

TEST(Canvas, MatchesTheReferenceWidthAndFollowsTheScreensAspect) {
    struct Case {
        int width, height;
        float canvasHeight, scale;
    };
    for (const Case c : {Case{540, 960, 1920, 0.5f}, Case{1080, 1920, 1920, 1},
                         Case{1080, 2400, 2400, 1}, Case{720, 720, 1080, 2.0f / 3}}) {
        engine::HeadlessApp app;
        app.runtime().Service<engine::Screen>().SetSize(c.width, c.height);
        engine::GameObject& canvas = ui_test::MakeCanvas();
        EXPECT_FLOAT_EQ(Canvas::Size().y, c.canvasHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), c.scale);
        const glm::vec2 size = canvas.GetComponent<RectTransform>()->rectSize();
        EXPECT_FLOAT_EQ(size.x, 1080);
        EXPECT_FLOAT_EQ(size.y, c.canvasHeight);
        // Canvas pixels have their origin at the lower left of the screen.
        EXPECT_EQ(canvas.transform().position(), glm::vec3(540, c.canvasHeight / 2, 0));
        EXPECT_EQ(Canvas::ScreenToCanvas({c.width, c.height}), glm::vec2(1080, c.canvasHeight));
    }
}

TEST(RectTransform, AnchoredPositionAndWorldPositionAreTwoViewsOfOnePlace) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchored;
        glm::vec2 world;  // canvas pixels, on a 1080 x 1920 canvas
    };
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {550, 980}},
        {"top edge", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {540, 1820}},
        {"lower left", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200}, {100, 200}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {540, 960}},
        {"stretched, pivot low", {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {540, 0}},
    };
    for (const Case& c : cases) {
        engine::HeadlessApp app;
        engine::GameObject& canvas = ui_test::MakeCanvas();
        RectTransform& rect = ui_test::Element(canvas, c.name, {0, 0}, {100, 100});
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(glm::vec2(rect.transform().position()), c.world) << c.name;
        // Moving the object off screen (as overlays do) shows in the anchored position.
        rect.transform().SetPosition({c.world.x, 2400, 0});
        EXPECT_EQ(rect.anchoredPosition(), c.anchored + glm::vec2(0, 2400 - c.world.y)) << c.name;
    }
}

TEST(RectTransform, SizeSpansTheAnchorsOfTheParentPlusSizeDelta) {
    engine::HeadlessApp app;
    engine::GameObject& canvas = ui_test::MakeCanvas();
    RectTransform& panel = ui_test::Element(canvas, "Panel", {0, 0}, {-80, 200});
    panel.SetAnchorMin({0, 0.5f});
    panel.SetAnchorMax({1, 0.5f});
    EXPECT_EQ(panel.rectSize(), glm::vec2(1000, 200));
    RectTransform& inner = ui_test::Element(panel.gameObject(), "Inner", {0, 0}, {0, 0});
    inner.SetAnchorMin({0, 0});
    inner.SetAnchorMax({0.5f, 1});
    EXPECT_EQ(inner.rectSize(), glm::vec2(500, 200));
    // Its pivot sits in the middle of its anchors' span: the left half of the panel.
    EXPECT_EQ(glm::vec2(inner.transform().position()), glm::vec2(290, 960));
    EXPECT_TRUE(inner.ContainsWorldPoint({45, 1055}));
    EXPECT_FALSE(inner.ContainsWorldPoint({600, 960}));
}
