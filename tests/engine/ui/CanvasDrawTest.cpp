/*
 * Builds draw lists from small UI trees without a window and checks the vertices that come out:
 * colour, alpha, mode, shape data, position and order. A test starts a headless app, puts elements
 * on one or more canvases, and has CanvasDraw::Build write into a DrawList with a GlyphAtlas
 * alongside. The helpers below add images and reduce the vertices to one entry per quad, so that
 * most checks can speak of quads. Where a test draws again after a change, it clears the same list
 * first and keeps the same atlas, so anything remembered between builds is put to the test too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasDraw.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::DrawList;
using engine::DrawMode;
using engine::GameObject;
using engine::Image;

namespace {

// Gives the image an element of its own, 200 by 100 canvas pixels at offset zero, so images under
// one parent overlap and only their drawing order tells them apart. The shape checks below rely on
// this size. The reference returned lets a caller chain one more setting, such as a corner radius.
engine::Image& AddImage(GameObject& parent, const char* name, engine::Color color,
                        Image::Shape shape = Image::Shape::Plain) {
    auto& image =
        ui_test::Element(parent, name, {0, 0}, {200, 100}).gameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetShape(shape);
    return image;
}

// One entry per quad: its colour and mode, in drawing order.
struct QuadInfo {
    engine::Color color;
    DrawMode mode;
};
// Relies on each quad taking six vertices in a row, and reads colour and mode from the first of
// the six only. An empty list gives an empty result.
std::vector<QuadInfo> Quads(const DrawList& list) {
    std::vector<QuadInfo> out;
    for (size_t v = 0; v < list.vertices().size(); v += 6) {
        out.push_back({list.vertices()[v].color, static_cast<DrawMode>(list.vertices()[v].mode)});
    }
    return out;
}

}  // namespace

TEST(CanvasDraw, CanvasGroupsMultiplyTheAlphaOfEverythingBelowThem) {
    engine::HeadlessApp app;
    GameObject& canvas = ui_test::MakeCanvas();
    GameObject& outer = ui_test::Element(canvas, "Outer", {0, 0}, {10, 10}).gameObject();
    outer.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = ui_test::Element(outer, "Inner", {0, 0}, {10, 10}).gameObject();
    auto& innerGroup = inner.AddComponent<engine::CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    AddImage(outer, "A", {1, 0, 0, 1});
    AddImage(inner, "B", {0, 1, 0, 0.8f});
    AddImage(canvas, "C", {0, 0, 1, 1});

    engine::GlyphAtlas atlas;
    DrawList list;
    engine::CanvasDraw::Build(list, atlas);
    std::vector<QuadInfo> quads = Quads(list);
    // Tree order: Inner (with B) was made before A.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(quads[2].color.a, 1.0f);

    innerGroup.SetEnabled(false);  // a disabled group does nothing
    // The list is used again, so it is emptied to make quad 0 the new build's B. With the inner
    // group off, only the outer one counts: 0.8 * 0.5 = 0.4.
    list.Clear();
    engine::CanvasDraw::Build(list, atlas);
    EXPECT_FLOAT_EQ(Quads(list)[0].color.a, 0.4f);
}

TEST(CanvasDraw, ShapesCarryTheirDistanceFieldInCanvasPixels) {
    engine::HeadlessApp app;
    GameObject& canvas = ui_test::MakeCanvas();
    AddImage(canvas, "Plain", {1, 1, 1, 1});
    // A radius of 500 is far more than a 200 by 100 image can hold, which brings out the limit
    // checked below.
    AddImage(canvas, "Rounded", {1, 1, 1, 1}, Image::Shape::RoundedRect).SetCornerRadius(500);
    AddImage(canvas, "Circle", {1, 1, 1, 1}, Image::Shape::Circle);
    AddImage(canvas, "Ring", {1, 1, 1, 1}, Image::Shape::Ring).SetRingThickness(12);
    // The disabled image is the fifth one added, and it must leave no quad behind: four are
    // expected.
    AddImage(canvas, "Hidden", {1, 1, 1, 1}).SetEnabled(false);
    engine::GlyphAtlas atlas;
    DrawList list;
    engine::CanvasDraw::Build(list, atlas);
    const std::vector<QuadInfo> quads = Quads(list);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].mode, DrawMode::Textured);
    EXPECT_EQ(quads[1].mode, DrawMode::RoundedRect);
    EXPECT_EQ(quads[2].mode, DrawMode::Circle);
    EXPECT_EQ(quads[3].mode, DrawMode::Ring);
    // At six vertices a quad, vertex 6 opens the second quad, the rounded one. Its shape holds the
    // half size in x and y, 100 and 50, and the corner radius in z, cut from 500 to 50.
    const engine::DrawVertex& rounded = list.vertices()[6];
    EXPECT_EQ(glm::vec2(rounded.shape), glm::vec2(100, 50));
    EXPECT_EQ(rounded.shape.z, 50) << "the radius is at most half the shorter side";
    EXPECT_EQ(glm::abs(rounded.local), glm::vec2(100, 50)) << "corners sit half a size out";
    // Vertex 18 opens the fourth quad, the ring, whose thickness travels in w.
    EXPECT_EQ(list.vertices()[18].shape.w, 12);
    // The pass maps canvas pixels onto the screen: the canvas centre is the middle.
    const glm::vec4 centre = list.passes().at(0).toClip * glm::vec4(540, 960, 0, 1);
    // The matrix product is in floating point, so the centre is allowed a tiny distance from zero.
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0, 1e-5f);
}

TEST(CanvasDraw, TextIsDrawnInsideItsRectangleEvenWhenTheAtlasFillsUp) {
    if (!engine::Font::Default(false)) GTEST_SKIP() << "the UI font is not installed";
    engine::HeadlessApp app;
    GameObject& canvas = ui_test::MakeCanvas();
    auto& rect = ui_test::Element(canvas, "Label", {0, 0}, {1000, 800});
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.SetColor({1, 1, 1, 0.5f});
    // One atlas serves both builds, so the glyphs of the first are still in it when the second
    // asks for room.
    engine::GlyphAtlas atlas;
    DrawList list;
    // Fill the atlas with large glyphs from an earlier frame.
    text.SetFontSize(400);
    text.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    engine::CanvasDraw::Build(list, atlas);
    text.SetFontSize(300);
    // Thirteen pairs of letters with twelve spaces between them: the spaces give no quads, so 26
    // are expected. Both the lower case and the new size differ from the first text, so these
    // glyphs have to be packed anew.
    text.SetText("ab cd ef gh ij kl mn op qr st uv wx yz");
    list.Clear();
    engine::CanvasDraw::Build(list, atlas);
    const std::vector<QuadInfo> quads = Quads(list);
    ASSERT_EQ(quads.size(), 26u) << "every letter, the atlas started afresh when it was full";
    for (const QuadInfo& q : quads) {
        EXPECT_EQ(q.mode, DrawMode::Glyph);
        EXPECT_FLOAT_EQ(q.color.a, 0.5f);
    }
    for (const engine::DrawVertex& v : list.vertices()) {
        // The box is 1000 wide around the canvas centre at 540, so it runs from 40 to 1040. One
        // pixel of slack is left on either side for glyph edges.
        EXPECT_GE(v.position.x, 540 - 500 - 1);
        EXPECT_LE(v.position.x, 540 + 500 + 1);
    }
}

TEST(CanvasDraw, AKeptLabelIsLaidOutAgainWhenItsTextBoxOrAlignmentChanges) {
    if (!engine::Font::Default(false)) GTEST_SKIP() << "the UI font is not installed";
    engine::HeadlessApp app;
    GameObject& canvas = ui_test::MakeCanvas();
    auto& rect = ui_test::Element(canvas, "Label", {0, 0}, {600, 200});
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.SetText("AB");
    engine::GlyphAtlas atlas;
    DrawList list;
    // The left edge of the first glyph, from one frame's drawing.
    const auto firstLeft = [&] {
        list.Clear();
        engine::CanvasDraw::Build(list, atlas);
        // With nothing drawn there is no vertex 0 to read, so 0 stands in for it.
        return list.vertices().empty() ? 0.0f : list.vertices()[0].position.x;
    };
    const float centred = firstLeft();
    // The list still holds what firstLeft just built. The quad counts in this test depend on such
    // a call coming right before them.
    EXPECT_EQ(Quads(list).size(), 2u);
    EXPECT_EQ(firstLeft(), centred) << "an unchanged label draws where it drew";
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    const float left = firstLeft();
    EXPECT_LT(left, centred);
    // The box grows about its middle at 540, so its left edge goes from 540 - 300 = 240 to 540 -
    // 500 = 40, and the left-aligned text goes with it.
    rect.SetSizeDelta({1000, 200});
    EXPECT_LT(firstLeft(), left) << "a wider box moves a left-aligned label's start";
    text.SetText("A");
    // Called only to build the list again; the position it returns is of no use here.
    firstLeft();
    EXPECT_EQ(Quads(list).size(), 1u) << "a new text is laid out anew";
}

TEST(CanvasDraw, DrawsCanvasesBySortingOrderAndTheTreeBelowEachAsTheTreeChanges) {
    // The canvases are made in the order 0, 5, 1, so drawing them in the order they were made
    // would put H before M and fail the first step.
    engine::HeadlessApp app;
    GameObject& low = ui_test::MakeCanvas(0);
    GameObject& high = ui_test::MakeCanvas(5);
    GameObject& mid = ui_test::MakeCanvas(1);
    // Each element's red channel names it in the drawing order below.
    const auto image = [](GameObject& parent, const char* name, int id) {
        return &AddImage(parent, name, {id / 10.0f, 0, 0, 1}).gameObject();
    };
    GameObject* a = image(low, "A", 1);
    image(*a, "InA", 2);
    GameObject* b = image(low, "B", 3);
    image(mid, "M", 4);
    image(high, "H", 5);
    // A canvas inside another draws as part of it, where it stands in the tree.
    a->GetChild(0).AddComponent<engine::Canvas>().SetSortingOrder(9);
    // Made here without a RectTransform, so that a later step can add one and the last step can
    // destroy it again.
    GameObject& bare = mid.AddChild("Bare");
    bare.AddComponent<Image>().SetColor({0.6f, 0, 0, 1});  // no rectangle yet: not drawn

    engine::GlyphAtlas atlas;
    DrawList list;
    const auto order = [&] {
        list.Clear();
        engine::CanvasDraw::Build(list, atlas);
        std::vector<int> ids;
        // Turns the red channel back into the id. Half is added before the cast cuts off the
        // fraction, so a product that comes out slightly below 3 still reads as 3.
        for (const QuadInfo& q : Quads(list))
            ids.push_back(static_cast<int>(q.color.r * 10 + 0.5f));
        return ids;
    };
    // The steps build on one another: each changes the tree the one before left, and `drawn` is
    // the whole order expected from then on. They can't be reordered or dropped without working
    // out the later lists again. For example, B (3) moves to the high canvas in the third step, so
    // disabling that canvas later removes both 5 and 3.
    const struct {
        const char* change;
        std::function<void()> make;
        std::vector<int> drawn;
    } steps[] = {
        {"as built", [] {}, {1, 2, 3, 4, 5}},
        {"a canvas's own image, added last, draws before its children",
         [&] {
             // This image sits on the canvas object itself. It is added after the children but is
             // expected ahead of them, so the order follows the tree and not the time of adding.
             low.AddComponent<Image>().SetColor({0.7f, 0, 0, 1});
         },
         {7, 1, 2, 3, 4, 5}},
        {"a moved element draws in its new place",
         [&] { b->SetParent(&high); },
         {7, 1, 2, 4, 5, 3}},
        {"an inactive element and its children are not drawn",
         [&] { a->SetActive(false); },
         {7, 4, 5, 3}},
        {"an image drawn once its object has a rectangle",
         [&] { bare.AddComponent<engine::RectTransform>(); },
         {7, 4, 6, 5, 3}},
        {"a disabled canvas draws nothing",
         [&] { high.GetComponent<engine::Canvas>()->SetEnabled(false); },
         {7, 4, 6}},
        {"a lower order draws first",
         [&] { mid.GetComponent<engine::Canvas>()->SetSortingOrder(-1); },
         {4, 6, 7}},
        {"a freed rectangle takes its image out",
         [&] {
             // The app takes a step after the destroy, so the next drawing is made with the
             // rectangle gone. The image component itself stays on the object, yet 6 must drop out
             // of the list.
             GameObject::Destroy(*bare.GetComponent<engine::RectTransform>());
             app.Step();
         },
         {4, 7}},
    };
    // The first step changes nothing and sets the starting point: InA (2) keeps its place after A
    // although its nested canvas has order 9, above the 5 of the canvas that draws last.
    for (const auto& step : steps) {
        step.make();
        EXPECT_EQ(order(), step.drawn) << step.change;
    }
}
