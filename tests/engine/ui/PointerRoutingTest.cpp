#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"

using engine::GameObject;
using engine::UiRaycaster;
using ui_test::Pad;

namespace {

// The middle of the default 540 x 960 screen, and a point 300 canvas pixels right of it.
constexpr glm::vec2 MIDDLE{270, 480};
constexpr glm::vec2 RIGHT{270 + 150, 480};

// A full-screen play area taking presses under a screen on a higher canvas: a 400 x 400
// backdrop image in the middle with a 200 x 100 button on it.
class PointerRoutingTest : public testing::Test {
  protected:
    PointerRoutingTest() {
        GameObject& back = ui_test::MakeCanvas(0);
        GameObject& area = ui_test::Element(back, "PlayArea", {0, 0}, {1080, 1920}).gameObject();
        playArea = &area.AddComponent<Pad>();
        screen = &ui_test::MakeCanvas(10);
        GameObject& plate = ui_test::Element(*screen, "Backdrop", {0, 0}, {400, 400}).gameObject();
        backdrop = &plate.AddComponent<engine::Image>();
        backdrop->SetColor({0, 0, 0, 0});  // invisible, yet it may still stop presses
        buttonObject = &ui_test::Element(plate, "Button", {0, 0}, {200, 100}).gameObject();
        button = &buttonObject->AddComponent<Pad>();
        app.Step();
    }

    void Tap(glm::vec2 at) {
        app.input().PressAt(at);
        app.input().ReleaseAt(at);
        app.Step();
    }

    engine::HeadlessApp app;
    Pad* playArea = nullptr;
    GameObject* screen = nullptr;
    engine::Image* backdrop = nullptr;
    GameObject* buttonObject = nullptr;
    Pad* button = nullptr;
};

}  // namespace

TEST_F(PointerRoutingTest, AnOverlayImageMarkedAsATargetSwallowsWhatLiesUnderIt) {
    const glm::vec2 onBackdrop{270 + 75, 480};  // on the backdrop, beside the button
    // Unmarked (the default), it hides nothing.
    EXPECT_EQ(UiRaycaster::TopmostAt(onBackdrop), &playArea->gameObject());

    backdrop->SetRaycastTarget(true);
    Tap(onBackdrop);
    EXPECT_EQ(playArea->downs + playArea->ups, 0) << "the press is swallowed";
    EXPECT_FALSE(app.input().HasPressHeld());
    Tap(MIDDLE);
    EXPECT_EQ(button->downs, 1) << "a handler on the overlay still takes its press";
    EXPECT_EQ(button->ups, 1);
    Tap(RIGHT);  // outside the overlay
    EXPECT_EQ(playArea->downs, 1);

    button->SetEnabled(false);  // a disabled handler on top: the overlay under it swallows
    EXPECT_EQ(UiRaycaster::TopmostAt(MIDDLE), nullptr);
    backdrop->SetEnabled(false);  // a disabled image stops nothing
    EXPECT_EQ(UiRaycaster::TopmostAt(MIDDLE), &playArea->gameObject());
    backdrop->SetEnabled(true);
    screen->SetActive(false);  // nor does one on an inactive object
    EXPECT_EQ(UiRaycaster::TopmostAt(onBackdrop), &playArea->gameObject());
}

TEST_F(PointerRoutingTest, CanvasGroupsPassOrSwallowPressesForEverythingBelowThem) {
    backdrop->SetRaycastTarget(true);
    auto& group = screen->AddComponent<engine::CanvasGroup>();
    struct Case {
        bool enabled, blocksRaycasts, interactable;
        const char* takes;  // the element a press on the button reaches
    };
    const Case cases[] = {
        {true, true, true, "Button"},
        {true, false, true, "PlayArea"},  // the screen is not there for the pointer
        {true, false, false, "PlayArea"},
        {true, true, false, nullptr},     // still in the way, but nothing on it takes presses
        {false, false, false, "Button"},  // a disabled group changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << c.blocksRaycasts << c.interactable);
        group.SetEnabled(c.enabled);
        group.SetBlocksRaycasts(c.blocksRaycasts);
        group.SetInteractable(c.interactable);
        const GameObject* hit = UiRaycaster::TopmostAt(MIDDLE);
        EXPECT_EQ(hit ? hit->name() : std::string("nobody"), c.takes ? c.takes : "nobody");
    }
}

TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverTheElementThePressBeganOn) {
    auto& click = buttonObject->AddComponent<engine::Button>();
    int clicks = 0;
    click.SetOnClick([&] { ++clicks; });
    app.Step();

    Tap(MIDDLE);
    EXPECT_EQ(clicks, 1);
    app.input().PressAt(MIDDLE);
    app.input().ReleaseAt(RIGHT);  // dragged off: released there, but no click
    app.Step();
    EXPECT_EQ(button->ups, 2) << "the pressed element gets the release wherever it is";
    EXPECT_EQ(playArea->downs + playArea->ups, 0);
    EXPECT_EQ(clicks, 1);

    click.SetInteractable(false);  // click handling off: no click, but it still blocks
    Tap(MIDDLE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->downs, 3);
    button->SetEnabled(false);
    Tap(MIDDLE);
    EXPECT_EQ(playArea->downs, 0) << "a Button takes presses even when not interactable";

    click.SetInteractable(true);
    app.input().ClickOn("Button");  // a named click counts as a release over it
    app.Step();
    EXPECT_EQ(clicks, 2);
}
