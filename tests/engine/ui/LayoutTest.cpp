/*
 * Checks how canvases and rectangles get their size and place, in canvas pixels counted from the
 * lower left of the screen. Most tests run a table of cases, each in a headless app of its own, so
 * that no screen size or object carries over to the next. The first tests cover the arithmetic:
 * the canvas scale, anchors, pivots and size deltas. The last two read a layout once, change
 * something it depends on, and read it again, so the first read has to stay ahead of the change
 * for them to prove anything.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRaycaster.h"

using engine::Canvas;
using engine::RectTransform;

// The scale is the screen width over 1080, and the canvas height is the screen height divided by
// that scale. A 720 by 720 screen has a scale of 2/3 and so a canvas 720 / (2/3) = 1080 high,
// while 540 by 960 gives 0.5 and 1920.
TEST(Canvas, MatchesTheReferenceWidthAndFollowsTheScreensAspect) {
    struct Case {
        int width, height;
        float canvasHeight, scale;
    };
    for (const Case c : {Case{540, 960, 1920, 0.5f}, Case{1080, 1920, 1920, 1},
                         Case{1080, 2400, 2400, 1}, Case{720, 720, 1080, 2.0f / 3}}) {
        engine::HeadlessApp app;
        // The size is set before the canvas is made, so the canvas never sees another screen in
        // this test.
        app.runtime().Service<engine::Screen>().SetSize(c.width, c.height);
        engine::GameObject& canvas = ui_test::MakeCanvas();
        EXPECT_FLOAT_EQ(Canvas::Size().y, c.canvasHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), c.scale);
        const glm::vec2 size = canvas.GetComponent<RectTransform>()->rectSize();
        EXPECT_FLOAT_EQ(size.x, 1080);
        EXPECT_FLOAT_EQ(size.y, c.canvasHeight);
        // Canvas pixels have their origin at the lower left of the screen.
        EXPECT_EQ(canvas.transform().position(), glm::vec3(540, c.canvasHeight / 2, 0));
        // The far corner of the screen must land on the far corner of the canvas, whatever the
        // scale.
        EXPECT_EQ(Canvas::ScreenToCanvas({c.width, c.height}), glm::vec2(1080, c.canvasHeight));
    }
}

// The anchored position is the distance from a reference point in the parent to the rectangle's
// pivot. That point lies within the span of the anchors, at the fraction the pivot gives. Setting
// either position must show in the other.
TEST(RectTransform, AnchoredPositionAndWorldPositionAreTwoViewsOfOnePlace) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchored;
        glm::vec2 world;  // canvas pixels, on a 1080 x 1920 canvas
    };
    // For the top edge both anchors sit at y = 1920, so an offset of -100 gives 1820. In the last
    // case the anchors span y from 0 to 960 and a pivot of 0 picks the lower end, so y is 0, while
    // x is the middle of 0 to 1080.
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
        // The anchored position must shift by as much as the world position did. The top edge case
        // goes from 1820 to 2400, a shift of 580, so -100 becomes 480.
        EXPECT_EQ(rect.anchoredPosition(), c.anchored + glm::vec2(0, 2400 - c.world.y)) << c.name;
    }
}

// Along each axis the size is the anchors' share of the parent plus the size delta. A negative
// delta therefore leaves a margin, and anchors that coincide leave the delta as the whole size.
TEST(RectTransform, SizeSpansTheAnchorsOfTheParentPlusSizeDelta) {
    engine::HeadlessApp app;
    engine::GameObject& canvas = ui_test::MakeCanvas();
    // Once the anchors below span the full width, -80 means 1080 - 80 = 1000. The height stays
    // 200, because both anchors are at the same y.
    RectTransform& panel = ui_test::Element(canvas, "Panel", {0, 0}, {-80, 200});
    panel.SetAnchorMin({0, 0.5f});
    panel.SetAnchorMax({1, 0.5f});
    EXPECT_EQ(panel.rectSize(), glm::vec2(1000, 200));
    // With no delta of its own, it is exactly half the panel's width and all of its height. The
    // panel starts at x = 540 - 500 = 40, so this one covers 40 to 540, with its middle at 290.
    RectTransform& inner = ui_test::Element(panel.gameObject(), "Inner", {0, 0}, {0, 0});
    inner.SetAnchorMin({0, 0});
    inner.SetAnchorMax({0.5f, 1});
    EXPECT_EQ(inner.rectSize(), glm::vec2(500, 200));
    // Its pivot sits in the middle of its anchors' span: the left half of the panel.
    EXPECT_EQ(glm::vec2(inner.transform().position()), glm::vec2(290, 960));
    // This point is 5 pixels inside the left and top edges, at 40 and 1060. The next one is still
    // on the panel but past the inner right edge at 540.
    EXPECT_TRUE(inner.ContainsWorldPoint({45, 1055}));
    EXPECT_FALSE(inner.ContainsWorldPoint({600, 960}));
}

// A canvas keeps its layout from frame to frame: a resized screen, or a canvas moved, scaled
// or resized by someone else, still has it laid out again at the next hit test.
TEST(Canvas, LaysOutAgainAfterTheScreenOrItsPoseChanged) {
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas can't capture anything and get the app and the
        // canvas passed in.
        void (*apply)(engine::HeadlessApp&, engine::GameObject& canvas);
        float canvasHeight;
    };
    const Case cases[] = {
        {"nothing", [](engine::HeadlessApp&, engine::GameObject&) {}, 1920},
        {"screen taller",
         [](engine::HeadlessApp& app, engine::GameObject&) {
             // The width stays at 540 and so the scale at 0.5, which makes the canvas 1200 / 0.5 =
             // 2400 high.
             app.runtime().Service<engine::Screen>().SetSize(540, 1200);
         },
         2400},
        {"canvas moved",
         [](engine::HeadlessApp&, engine::GameObject& canvas) {
             canvas.transform().SetPosition({0, 0, 0});
         },
         1920},
        {"canvas scaled",
         [](engine::HeadlessApp&, engine::GameObject& canvas) {
             canvas.transform().SetLocalScale({2, 2, 1});
         },
         1920},
        {"canvas resized",
         [](engine::HeadlessApp&, engine::GameObject& canvas) {
             // The canvas doesn't keep a size given from outside: the next layout must bring back
             // the full 1080 by 1920. The same goes for the position and scale set in the cases
             // above.
             canvas.GetComponent<RectTransform>()->SetSizeDelta({100, 100});
         },
         1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine::HeadlessApp app;
        engine::GameObject& canvas = ui_test::MakeCanvas();
        // A strip along the top edge, 100 high with its middle 50 below the edge, so it covers y
        // from 1820 to 1920. It moves with the canvas height, which lets a hit near the top show
        // whether the layout is up to date.
        RectTransform& top = ui_test::Element(canvas, "Top", {0, -50}, {1080, 100});
        top.SetAnchorMin({0.5f, 1});
        top.SetAnchorMax({0.5f, 1});
        // Set again now that the anchors are at the top, so that -50 counts from the top edge.
        top.SetAnchoredPosition({0, -50});
        ui_test::Pad& pad = top.gameObject().AddComponent<ui_test::Pad>();
        // This hit test lays the canvas out before the change. Without it there would be no
        // earlier layout to go stale.
        EXPECT_EQ(engine::UiRaycaster::TopmostAtCanvas({540, 1900}), &pad.gameObject());
        c.apply(app, canvas);
        // Stays 20 below the top edge: 1900 on a canvas 1920 high, and 2380 on the taller one,
        // where the strip has moved to 2300 to 2400.
        const glm::vec2 at{540, c.canvasHeight - 20};
        // The hit test comes before the size and scale are read, as it is what has to notice the
        // change.
        EXPECT_EQ(engine::UiRaycaster::TopmostAtCanvas(at), &pad.gameObject());
        EXPECT_EQ(canvas.GetComponent<RectTransform>()->rectSize(),
                  glm::vec2(1080, c.canvasHeight));
        EXPECT_EQ(canvas.transform().localScale(), glm::vec3(1));
    }
}

// A rectangle's size follows its parent's even when the parent changed after it was read: a
// new parent, a parent that gains a rectangle, one whose rectangle is destroyed.
TEST(RectTransform, SizeFollowsAParentThatChangedSinceItWasRead) {
    struct Case {
        const char* change;
        // Makes the change; returns the child's size expected after it.
        glm::vec2 (*apply)(engine::HeadlessApp&, engine::GameObject& parent,
                           engine::GameObject& other, engine::GameObject& child);
    };
    const Case cases[] = {
        {"moved to another parent",
         [](engine::HeadlessApp&, engine::GameObject&, engine::GameObject& other,
            engine::GameObject& child) {
             // The new parent is 300 by 400, and the stretched child adds its 10 each way.
             child.SetParent(&other);
             return glm::vec2(310, 410);
         }},
        {"moved to a parent with no rectangle that gains one",
         [](engine::HeadlessApp&, engine::GameObject&, engine::GameObject& other,
            engine::GameObject& child) {
             engine::GameObject& bare = engine::GameObject::Create("Bare");
             child.SetParent(&bare);
             // Without a rectangle above it, the child has its size delta alone. Reading the size
             // here also matters for the next line: a size worked out with no parent rectangle
             // must give way once one appears.
             EXPECT_EQ(child.GetComponent<RectTransform>()->rectSize(), glm::vec2(10, 10));
             bare.AddComponent<RectTransform>().SetSizeDelta({50, 60});
             return glm::vec2(60, 70);
         }},
        {"parent's rectangle destroyed",
         [](engine::HeadlessApp& app, engine::GameObject& parent, engine::GameObject&,
            engine::GameObject&) {
             // The parent object stays and only its rectangle goes, so the child falls back to its
             // own delta of 10 by 10. The step lets the destruction go through before the size is
             // read.
             engine::GameObject::Destroy(*parent.GetComponent<RectTransform>());
             app.Step();
             return glm::vec2(10, 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine::HeadlessApp app;
        // No canvas is needed here: sizes come from the parent's rectangle, wherever the parent
        // stands.
        engine::GameObject& parent = engine::GameObject::Create("Parent");
        parent.AddComponent<RectTransform>().SetSizeDelta({100, 200});
        engine::GameObject& other = engine::GameObject::Create("Other");
        other.AddComponent<RectTransform>().SetSizeDelta({300, 400});
        engine::GameObject& child = parent.AddChild("Child");
        RectTransform& rect = child.AddComponent<RectTransform>();
        // Stretched across the parent, plus 10 each way.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({10, 10});
        // Checks the starting size, 100 + 10 by 200 + 10, and is also the read that the change
        // must then make out of date.
        EXPECT_EQ(rect.rectSize(), glm::vec2(110, 210));
        const glm::vec2 expected = c.apply(app, parent, other, child);
        EXPECT_EQ(rect.rectSize(), expected);
    }
}
