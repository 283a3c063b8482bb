/*
 * Checks which object UiRaycaster::TopmostAt returns for a screen point, and how queued presses
 * and releases reach the Pads. The raycast tests build elements under a live HeadlessApp and query
 * them directly, without stepping a frame, so changes to scale, enabled or active state must show
 * at once. The queue test does step, as the Pad counters are read after app.Step() has run the
 * queued input. A Pad takes presses, while an Image marked as a raycast target takes none but
 * hides what lies under it, which shows as nullptr.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"

using engine::GameObject;
using engine::UiRaycaster;
using ui_test::Pad;

namespace {

// Screen pixels for a canvas point on the default 540 x 960 screen (half the canvas scale).
glm::vec2 Screen(float canvasX, float canvasY) {
    // The centre of the 1080 x 1920 canvas, (540, 960), becomes screen point (270, 480). The
    // factor holds only while the tests keep the default screen size.
    return {canvasX / 2, canvasY / 2};
}

}  // namespace

TEST(UiRaycaster, ThePressGoesToTheTopmostElementThatTakesPresses) {
    engine::HeadlessApp app;
    GameObject& canvas = ui_test::MakeCanvas();
    GameObject& area = ui_test::Element(canvas, "PlayArea", {0, 0}, {1080, 1920}).gameObject();
    area.AddComponent<Pad>();
    GameObject& button = ui_test::Element(canvas, "Button", {0, 0}, {200, 100}).gameObject();
    Pad& pad = button.AddComponent<Pad>();
    // A label over the button takes no presses, so it hides nothing.
    ui_test::Element(button, "Label", {0, 0}, {200, 100});

    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540, 960)), &button);
    // The button covers canvas x 440 to 640 and y 910 to 1010, so (639, 1009) is just inside its
    // corner and x 641 in the next check is just outside its right edge.
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540 + 99, 960 + 49)), &button);
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540 + 101, 960)), &area);
    pad.SetEnabled(false);
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540, 960)), &area);
    // Enabled again first, so that the next miss can come only from the inactive object.
    pad.SetEnabled(true);
    button.SetActive(false);
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540, 960)), &area);
    area.SetActive(false);
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540, 960)), nullptr);
}

TEST(UiRaycaster, HigherCanvasesAndLaterSiblingsAreOnTop) {
    engine::HeadlessApp app;
    // The front canvas is made first on purpose: if creation order decided between canvases, the
    // back one would win and the check on Over would fail.
    GameObject& front = ui_test::MakeCanvas(5);
    GameObject& back = ui_test::MakeCanvas(0);
    GameObject& first = ui_test::Element(back, "First", {0, 0}, {300, 300}).gameObject();
    first.AddComponent<Pad>();
    GameObject& second = ui_test::Element(back, "Second", {0, 0}, {300, 300}).gameObject();
    second.AddComponent<Pad>();
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540, 960)), &second);
    GameObject& over = ui_test::Element(front, "Over", {0, 0}, {100, 100}).gameObject();
    over.AddComponent<Pad>();
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540, 960)), &over);
    // 120 from the centre is past Over's half width of 50 but within Second's 150, so the higher
    // canvas hides only what its elements cover.
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540 + 120, 960)), &second);
}

TEST(UiRaycaster, FollowsTheElementsScaleAndOffScreenMoves) {
    engine::HeadlessApp app;
    GameObject& canvas = ui_test::MakeCanvas();
    GameObject& button = ui_test::Element(canvas, "Button", {0, 0}, {400, 400}).gameObject();
    button.AddComponent<Pad>();
    // Half scale leaves 200 of the 400 pixels, 100 to each side of the centre: 90 hits and 110
    // misses, though the unscaled rectangle would contain both.
    button.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540 + 90, 960)), &button);
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540 + 110, 960)), nullptr);
    button.transform().SetLocalScale({0, 0, 1});  // popped away to nothing
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540, 960)), nullptr);
    // Full scale is restored before the move, so the last miss is due to the position alone:
    // centred at y 2400 the button starts at 2200, above the canvas top at 1920.
    button.transform().SetLocalScale({1, 1, 1});
    button.transform().SetPosition({540, 2400, 0});
    EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540, 960)), nullptr);
}

// Two canvases, the one made first drawn over the other, whose tree has an early branch and
// a later one with a deeper level.
struct Trees {
    // The order of these fields matters: members are initialised as declared, which makes the
    // front canvas before the other one and Early before Late. Deep also needs Late to exist
    // already.
    GameObject& front = ui_test::MakeCanvas(5);
    GameObject& canvas = ui_test::MakeCanvas();
    GameObject& early = Element(canvas, "Early");
    GameObject& late = Element(canvas, "Late");
    GameObject& deep = Element(late, "Deep");

    // Every element gets the same size and sits on its parent's centre, so all of them overlap at
    // the middle of the screen and only the drawing order can decide a case.
    static GameObject& Element(GameObject& parent, const char* name) {
        return ui_test::Element(parent, name, {0, 0}, {400, 400}).gameObject();
    }
};

// A marked element and one with a handler, both over the middle of the screen: the one drawn
// later takes the press, wherever the two sit in the trees.
TEST(UiRaycaster, AMarkedElementSwallowsThePressOnlyWhereItIsDrawnOverTheHandler) {
    using Build = void (*)(Trees&, GameObject * &button, GameObject * &veil);
    struct Case {
        const char* layout;
        Build build;
        // True expects the button to be hit; false expects nullptr, as the veil stops the press
        // without taking it.
        bool handlerOnTop;
    };
    const Case cases[] = {
        {"veil a later sibling",
         [](Trees& t, GameObject*& b, GameObject*& v) {
             b = &Trees::Element(t.canvas, "Button");
             v = &Trees::Element(t.canvas, "Veil");
         },
         false},
        {"veil an earlier sibling",
         [](Trees& t, GameObject*& b, GameObject*& v) {
             v = &Trees::Element(t.canvas, "Veil");
             b = &Trees::Element(t.canvas, "Button");
         },
         true},
        {"veil inside the button",
         [](Trees& t, GameObject*& b, GameObject*& v) {
             b = &Trees::Element(t.canvas, "Button");
             v = &Trees::Element(*b, "Veil");
         },
         false},
        {"button inside the veil",
         [](Trees& t, GameObject*& b, GameObject*& v) {
             v = &Trees::Element(t.canvas, "Veil");
             b = &Trees::Element(*v, "Button");
         },
         true},
        {"veil deeper in a later branch",
         [](Trees& t, GameObject*& b, GameObject*& v) {
             b = &Trees::Element(t.early, "Button");
             // Deep lies under Late, so the veil is drawn after everything in Early. The mirrored
             // case below swaps the two, showing that the branch order decides and not which
             // object was made first.
             v = &Trees::Element(t.deep, "Veil");
         },
         false},
        {"button deeper in a later branch",
         [](Trees& t, GameObject*& b, GameObject*& v) {
             v = &Trees::Element(t.early, "Veil");
             b = &Trees::Element(t.deep, "Button");
         },
         true},
        {"veil on the front canvas",
         [](Trees& t, GameObject*& b, GameObject*& v) {
             v = &Trees::Element(t.front, "Veil");
             b = &Trees::Element(t.deep, "Button");
         },
         false},
        {"button on the front canvas",
         [](Trees& t, GameObject*& b, GameObject*& v) {
             b = &Trees::Element(t.front, "Button");
             v = &Trees::Element(t.deep, "Veil");
         },
         true},
        {"button marked itself",
         [](Trees& t, GameObject*& b, GameObject*& v) {
             // One object gets both the Pad and the marked Image: its own mark must not keep its
             // handler from taking the press.
             b = v = &Trees::Element(t.canvas, "Button");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The app is declared before the trees because MakeCanvas puts its canvases into the
        // active scene. Both are made anew for each case, so no case builds on another's elements.
        engine::HeadlessApp app;
        Trees trees;
        GameObject* button = nullptr;
        GameObject* veil = nullptr;
        c.build(trees, button, veil);
        button->AddComponent<Pad>();
        // The Pad is added before the Image in every case, so the order of adding components
        // cannot explain why the results differ.
        veil->AddComponent<engine::Image>().SetRaycastTarget(true);
        EXPECT_EQ(UiRaycaster::TopmostAt(Screen(540, 960)), c.handlerOnTop ? button : nullptr);
    }
}

TEST(InputQueue, PressAtDeliversToTheElementUnderThePointerAndReleasesThere) {
    engine::HeadlessApp app;
    GameObject& canvas = ui_test::MakeCanvas();
    // Left covers canvas x 140 to 340 and Right 740 to 940, so 240 and 840 press their centres and
    // 540 falls into the gap between them.
    Pad& left =
        ui_test::Element(canvas, "Left", {-300, 0}, {200, 200}).gameObject().AddComponent<Pad>();
    Pad& right =
        ui_test::Element(canvas, "Right", {300, 0}, {200, 200}).gameObject().AddComponent<Pad>();
    app.input().PressAt(Screen(240, 960));
    app.Step();
    EXPECT_EQ(left.downs, 1);
    EXPECT_TRUE(app.input().HasPressHeld());
    app.input().Release();  // released wherever the pointer is: it goes to the pressed element
    app.Step();
    EXPECT_EQ(left.ups, 1);
    EXPECT_EQ(right.downs + right.ups, 0);

    app.input().PressAt(Screen(540, 960));  // nothing there
    app.input().Release();
    app.Step();
    // Still the one press from the start of the test: the press on empty space added none.
    EXPECT_EQ(left.downs + right.downs, 1);

    // Focus lost after a press in the same frame: delivered, then not held.
    app.input().PressAt(Screen(840, 960));
    // Queued between the press and the release within one frame. The press still counts as a down,
    // but the release then finds nothing held, so ups stays 0.
    app.input().CancelPress();
    app.input().Release();
    app.Step();
    EXPECT_EQ(right.downs, 1);
    EXPECT_EQ(right.ups, 0);
    EXPECT_FALSE(app.input().HasPressHeld());
}
