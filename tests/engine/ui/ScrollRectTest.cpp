#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using engine::GameObject;
using engine::ScrollRect;

namespace {

// On the default 540 x 960 screen (two canvas pixels to a screen pixel): a viewport of
// 1080 x 1000 canvas pixels in the middle whose content is 2000 high, with a button near its
// top. Screen positions below are in screen pixels.
class ScrollRectTest : public testing::Test {
  protected:
    ScrollRectTest() {
        GameObject& canvas = ui_test::MakeCanvas();
        engine::RectTransform& view = ui_test::Element(canvas, "View", {0, 0}, {1080, 1000});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        engine::RectTransform& list = ui_test::Element(view.gameObject(), "List", {0, 0}, {0, 0});
        list.SetAnchorMin({0, 1});
        list.SetAnchorMax({1, 1});
        list.SetPivot({0.5f, 1});
        list.SetSizeDelta({0, CONTENT_HEIGHT});
        list.SetAnchoredPosition({0, 0});
        content = &list;
        scroll->content = &list;
        engine::RectTransform& item =
            ui_test::Element(list.gameObject(), "Item", {0, 0}, {400, 200});
        item.SetAnchorMin({0.5f, 1});
        item.SetAnchorMax({0.5f, 1});
        item.SetAnchoredPosition({0, -150});
        button = &item.gameObject().AddComponent<engine::Button>();
        button->SetOnClick([this] { ++clicks; });
        app.Step();
    }

    static constexpr float CONTENT_HEIGHT = 2000;
    // The item's centre: 150 canvas pixels below the viewport's top at canvas y 1460.
    static constexpr glm::vec2 ON_ITEM{270, (1460 - 150) / 2.0f};
    engine::HeadlessApp app;
    ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(ScrollRectTest, ADragMovesTheContentWithThePointerAndIsNoClick) {
    struct Case {
        float travel;  // screen pixels, upwards
        float position;
        int clicks;
    };
    // A wobble under the threshold (24 canvas pixels) is still a click; past it the content
    // follows the whole way from the press, never beyond its ends.
    for (const Case& c : {Case{10, 0, 1}, Case{60, 120, 0}, Case{-60, 0, 0}, Case{900, 1000, 0}}) {
        SCOPED_TRACE(c.travel);
        scroll->SetPosition(0);
        clicks = 0;
        app.input().PressAt(ON_ITEM);
        app.input().MoveTo(ON_ITEM + glm::vec2(0, c.travel / 2));
        app.input().MoveTo(ON_ITEM + glm::vec2(0, c.travel));
        app.input().ReleaseAt(ON_ITEM + glm::vec2(0, c.travel));
        app.Step();
        EXPECT_FLOAT_EQ(scroll->position(), c.position);
        EXPECT_EQ(clicks, c.clicks);
    }
    EXPECT_FLOAT_EQ(scroll->maxPosition(), CONTENT_HEIGHT - 1000);
}

TEST_F(ScrollRectTest, TheWheelScrollsWhateverLiesUnderThePointerWithinItsEnds) {
    app.input().Wheel(ON_ITEM, -2);  // towards the end: a press there reaches the button
    app.Step();
    EXPECT_FLOAT_EQ(scroll->position(), 2 * scroll->wheelStep);
    app.input().Wheel(ON_ITEM, 5);
    app.Step();
    EXPECT_FLOAT_EQ(scroll->position(), 0);
    app.input().Wheel({270, 900}, -2);  // above the viewport: nothing there scrolls
    app.Step();
    EXPECT_FLOAT_EQ(scroll->position(), 0);

    scroll->SetPosition(scroll->maxPosition());
    content->SetSizeDelta({0, 600});  // shorter than the viewport: back to the top
    app.Step();
    EXPECT_FLOAT_EQ(scroll->position(), 0);
}

TEST_F(ScrollRectTest, ANamedPressNeverDrags) {
    app.input().PressOn("Item");
    app.input().MoveTo(ON_ITEM + glm::vec2(0, 300));
    app.input().Release();
    app.Step();
    EXPECT_FLOAT_EQ(scroll->position(), 0);
    EXPECT_EQ(clicks, 1);
}
