/*
 * Checks that the rectangle ElementRect reports for a named element, in window units, is the place
 * where a press lands on it. The fixture builds a canvas with one button. Each case then sizes a
 * WindowLayout, passes its game area on to the Screen and runs a frame before asking for the
 * rectangle. Its middle is sent back through the layout to the raycaster, which closes the circle.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/ElementRect.h"
#include "engine/platform/WindowLayout.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"

using engine::ElementRect;
using engine::GameObject;

namespace {

// Being a PointerHandler makes the button something the raycaster can return.
class Pad : public engine::Component, public engine::PointerHandler {};

// A button of 216 by 108 canvas pixels whose lower left corner sits at (108, 192) of the
// canvas, 1/10 of the reference width and height in from the lower left.
class ElementRectTest : public testing::Test {
  protected:
    // The member app is built before this body runs, so a runtime exists when the objects are
    // created. With anchors and pivot all at zero, the anchored position is the button's lower
    // left corner measured from the canvas's.
    ElementRectTest() {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& button = canvas.AddChild("Button");
        auto& rect = button.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({216, 108});
        rect.SetAnchoredPosition({108, 192});
        pad = &button.AddComponent<Pad>();
        app.Step();
    }

    engine::HeadlessApp app;
    Pad* pad = nullptr;
};

TEST_F(ElementRectTest, TheRectangleIsWhereAPressReachesTheElement) {
    struct Case {
        // In a 540 wide window one unit is two canvas pixels: left 108 / 2 = 54, size 108 by 54,
        // and top 960 - 96 - 54 = 810, as window y runs down. Doubling only the drawable changes
        // none of this. With side bars the game area is 608 wide and starts at (1920 - 608) / 2 =
        // 656.
        const char* what;
        glm::ivec2 window, drawable;
        ElementRect::Rect want;
    };
    // The game area is 1080 canvas pixels across and as tall as the aspect makes it.
    const Case cases[] = {
        {"one pixel a unit", {540, 960}, {540, 960}, {54, 960 - 96 - 54, 108, 54}},
        {"two pixels a unit", {540, 960}, {1080, 1920}, {54, 960 - 96 - 54, 108, 54}},
        {"bars at the sides",
         {1920, 1080},
         {1920, 1080},
         {656 + 60.8f, 1080 - 192 * 608 / 1080.0f - 60.8f, 121.6f, 60.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::WindowLayout layout;
        layout.Resize(c.window, c.drawable);
        // The screen gets the size of the game area, without the bars, because the canvas is laid
        // out inside that area.
        app.runtime().Service<engine::Screen>().SetSize(layout.gameArea().width,
                                                        layout.gameArea().height);
        app.Step();
        const std::optional<ElementRect::Rect> rect = ElementRect::InWindow("Button", layout);
        ASSERT_TRUE(rect);
        EXPECT_NEAR(rect->left, c.want.left, 0.01);
        EXPECT_NEAR(rect->top, c.want.top, 0.01);
        EXPECT_NEAR(rect->width, c.want.width, 0.01);
        EXPECT_NEAR(rect->height, c.want.height, 0.01);
        const glm::vec2 middle{rect->left + rect->width / 2, rect->top + rect->height / 2};
        EXPECT_EQ(engine::UiRaycaster::TopmostAt(layout.FromWindow(middle)), &pad->gameObject());
        // The two conversions must undo each other exactly; in the first case the middle is (108,
        // 837).
        EXPECT_EQ(layout.ToWindow(layout.FromWindow(middle)), middle);
    }
}

TEST_F(ElementRectTest, NothingForANameNoActiveElementCarries) {
    engine::WindowLayout layout;
    layout.Resize({540, 960}, {540, 960});
    EXPECT_FALSE(ElementRect::InWindow("NoSuchButton", layout));
    // The object still exists and keeps its name, so being inactive is the only reason left for
    // finding nothing.
    pad->gameObject().SetActive(false);
    EXPECT_FALSE(ElementRect::InWindow("Button", layout));
}

}  // namespace
