/*
 * Sends window events for mouse, fingers, wheel and keys through InputEventTranslator and checks
 * what arrives at elements of a headless canvas. Events are handed over first and app.Step() then
 * runs the frame that delivers them, so several events before one step belong to the same frame.
 * The fixture's Pad counts presses and releases, and its subscription counts back actions. Much of
 * the checking is about which single press is held, since mouse, fingers and play key all feed it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/BackAction.h"
#include "engine/platform/InputEventTranslator.h"
#include "engine/platform/MuteAction.h"
#include "engine/platform/WindowLayout.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Screen.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollHandler.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::GameObject;
using Translator = engine::InputEventTranslator;
using ui_test::Pad;
using Key = engine::InputEventTranslator::Key;

namespace {

// Adds up the drags and wheel turns it gets.
class Scroller : public engine::Component, public engine::ScrollHandler {
  public:
    // Sums every delta, so the tests check the total distance and not how many moves it came in.
    void OnDrag(glm::vec2 delta) override { dragged += delta; }
    void OnScroll(float notches) override { turned += notches; }
    glm::vec2 dragged{0, 0};
    float turned = 0;
};

// A window on the headless screen: a play area filling the canvas, taking presses, and a count
// of the back actions.
class InputEventTranslatorTest : public testing::Test {
  protected:
    // The layout gives window and drawable the same size, so mouse positions are in screen pixels.
    // The closing step runs a frame before the first event is sent.
    InputEventTranslatorTest() {
        layout.Resize({engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT},
                      {engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT});
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& screen = canvas.AddChild("Area");
        screen.AddComponent<engine::RectTransform>().SetSizeDelta(
            {engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT});
        area = &screen.AddComponent<Pad>();
        backAction = engine::BackAction::OnBack().Subscribe([this] {
            ++backs;
            // Stored at the moment the back action is published. After the step it would be too
            // late to tell, as a release in the same frame has already ended the press.
            backWhilePressHeld.push_back(app.input().HasPressHeld());
        });
        app.Step();
    }

    // The point is the middle of the window, where the area can be hit.
    static Translator::MouseButton Mouse(bool down, bool fromTouch = false) {
        return {down, fromTouch, {270, 480}};
    }
    // Finger positions are fractions of the window, so (0.5, 0.5) is the same middle that Mouse()
    // uses.
    static Translator::Finger Finger(bool down, int64_t id, bool fromMouse = false) {
        return {down, fromMouse, id, {0.5f, 0.5f}};
    }

    engine::HeadlessApp app;
    engine::WindowLayout layout;
    // Built from the app's input and the layout, so it has to be declared after both of them.
    Translator translator{app.input(), layout};
    Pad* area = nullptr;
    int backs = 0;
    std::vector<bool> backWhilePressHeld;
    // Declared last and so destroyed first: the callback writes to the counters above and must end
    // before they do.
    engine::Subscription backAction;
};

TEST_F(InputEventTranslatorTest, TheBackKeyIsOneBackActionAndKeepsAHeldPress) {
    translator.OnMouseButton(Mouse(true));
    app.Step();
    // The mouse button stays down across both key events. Only the key's press counts as a back
    // action, not its release.
    translator.OnKey({true, false, Key::Back});
    translator.OnKey({false, false, Key::Back});
    app.Step();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(app.input().HasPressHeld()) << "the mouse press outlives the back action";
    translator.OnMouseButton(Mouse(false));
    app.Step();
    EXPECT_EQ(area->downs, 1);
    EXPECT_EQ(area->ups, 1);

    // The same with the play key held through it.
    translator.OnKey({true, false, Key::PlayArea});
    // All four key events fall in one frame. If back actions were held over until the frame's
    // other input was done, the play key would be up by then and the second recorded value would
    // be false.
    translator.OnKey({true, false, Key::Back});
    translator.OnKey({false, false, Key::Back});
    translator.OnKey({false, false, Key::PlayArea});
    app.Step();
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(area->downs, 2);
    EXPECT_EQ(area->ups, 2);
    // Published in its place in the frame's input: after the play key's press, before its
    // release.
    EXPECT_EQ(backWhilePressHeld, (std::vector<bool>{true, true}));
}

TEST_F(InputEventTranslatorTest, EveryFingerThatComesDownIsAPressAndTheLatestLiftReleases) {
    translator.OnFinger(Finger(true, 1));
    // The second finger takes over the held press. Two fingers down and up therefore give 2 downs
    // but only 1 up, when finger 2 lifts.
    translator.OnFinger(Finger(true, 2));  // the other thumb while the first is still down
    app.Step();
    EXPECT_EQ(area->downs, 2);
    translator.OnFinger(Finger(false, 1));  // not the latest: its press was taken over
    app.Step();
    EXPECT_EQ(area->ups, 0);
    EXPECT_TRUE(app.input().HasPressHeld());
    translator.OnFinger(Finger(false, 2));
    app.Step();
    EXPECT_EQ(area->ups, 1);
    EXPECT_FALSE(app.input().HasPressHeld());
}

TEST_F(InputEventTranslatorTest, EventsMadeFromAnotherDeviceAndStrayReleasesAreIgnored) {
    // The flag marks a mouse event made from a touch. The finger reports the same touch itself, so
    // taking both would count one press twice.
    translator.OnMouseButton(Mouse(true, true));
    translator.OnMouseButton(Mouse(false, true));
    translator.OnFinger(Finger(true, 1, true));
    translator.OnFinger(Finger(false, 1, true));
    // Nothing is held at this point, so this release and the two below have no press to end.
    translator.OnMouseButton(Mouse(false));  // a release with no press
    translator.OnFinger(Finger(false, 3));
    translator.OnKey({false, false, Key::PlayArea});
    translator.OnKey({true, false, Key::Other});
    app.Step();
    // None of the counts can be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(area->downs + area->ups + backs, 0);
}

TEST_F(InputEventTranslatorTest, ThePlayKeyPressesTheMiddleOfTheScreenOncePerStroke) {
    translator.OnKey({true, false, Key::PlayArea});
    // The second flag marks a repeat, which must not start another press.
    translator.OnKey({true, true, Key::PlayArea});  // held: the key repeats
    translator.OnKey({true, true, Key::Back});
    translator.OnKey({false, false, Key::PlayArea});
    // The stroke has already ended with the release above, so this one must not add a second up.
    translator.OnKey({false, false, Key::PlayArea});
    app.Step();
    EXPECT_EQ(area->downs, 1);
    EXPECT_EQ(area->ups, 1);
    EXPECT_EQ(backs, 0) << "a repeat of a held back key is no new back action";

    // A screen over the middle takes the key as it would a finger.
    GameObject& canvas = *GameObject::Find("Canvas");
    // A 200 by 200 element over the middle covers the point the play key presses, while the area
    // below still fills the canvas.
    GameObject& overlay = canvas.AddChild("Overlay");
    overlay.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
    Pad& screen = overlay.AddComponent<Pad>();
    translator.OnKey({true, false, Key::PlayArea});
    translator.OnKey({false, false, Key::PlayArea});
    app.Step();
    EXPECT_EQ(screen.downs, 1);
    EXPECT_EQ(screen.ups, 1);
    // Still the one press from before the overlay: the key's press goes to the topmost element
    // alone.
    EXPECT_EQ(area->downs, 1);
}

TEST_F(InputEventTranslatorTest, FocusLossEndsEveryHeldPressWithoutARelease) {
    // Starts the same kind of held press from each of the three sources: 0 is the mouse, 1 a
    // finger, 2 the play key.
    const auto press = [&](int which) {
        if (which == 0) translator.OnMouseButton(Mouse(true));
        if (which == 1) translator.OnFinger(Finger(true, 7));
        if (which == 2) translator.OnKey({true, false, Key::PlayArea});
    };
    const auto release = [&](int which) {
        if (which == 0) translator.OnMouseButton(Mouse(false));
        // Carries the id that press used, so that it would match the held finger if focus had not
        // been lost.
        if (which == 1) translator.OnFinger(Finger(false, 7));
        if (which == 2) translator.OnKey({false, false, Key::PlayArea});
    };
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        press(which);
        app.Step();
        // Comes after the step that delivered the press, so the area has had its down. The release
        // that follows then finds nothing held and adds no up.
        translator.OnFocusLost();
        release(which);
        app.Step();
        EXPECT_FALSE(app.input().HasPressHeld());
        EXPECT_EQ(area->ups, 0);
    }
    // One down for each source. A press still remembered from the round before does not keep the
    // next one from counting.
    EXPECT_EQ(area->downs, 3);
}

}  // namespace

TEST_F(InputEventTranslatorTest, MovesOfTheHeldPressDragAndTheWheelScrolls) {
    // Sits on the same object as the Pad, so one element gets the presses, the drags and the
    // wheel.
    auto& scroller = area->gameObject().AddComponent<Scroller>();
    translator.OnMouseMotion({270, 300}, false);  // nothing held: no drag
    translator.OnMouseButton(Mouse(true));
    translator.OnMouseMotion({270, 400}, true);   // made from a touch: ignored
    translator.OnMouseMotion({270, 430}, false);  // 50 window units up: 100 canvas pixels
    // Lets go where the last move ended, so the release adds no distance of its own.
    translator.OnMouseButton({false, false, {270, 430}});
    app.Step();
    // Window y runs down and canvas y up, so moving from 480 to 430 drags by +100.
    EXPECT_EQ(scroller.dragged, glm::vec2(0, 100));

    translator.OnFinger(Finger(true, 1));
    // From here on finger 2 holds the press, and moves of finger 1 no longer drag.
    translator.OnFinger(Finger(true, 2));
    translator.OnFingerMotion({true, false, 1, {0.5f, 0.4f}});   // not the latest finger
    translator.OnFingerMotion({true, true, 2, {0.5f, 0.4f}});    // made from the mouse
    translator.OnFingerMotion({true, false, 2, {0.5f, 0.45f}});  // 48 pixels: 96 canvas pixels
    translator.OnFinger(Finger(false, 2));
    // Sent after the finger is lifted: the wheel scrolls what lies under its position and needs no
    // held press.
    translator.OnWheel({270, 480}, -3);
    app.Step();
    // The finger's 96 comes on top of the mouse's 100.
    EXPECT_EQ(scroller.dragged, glm::vec2(0, 196));
    EXPECT_EQ(scroller.turned, -3);
    // One release is the mouse's and one is finger 2's; finger 1 had lost its press to finger 2
    // and adds none.
    EXPECT_EQ(area->ups, 2) << "dragged presses still end with a release";
}

TEST_F(InputEventTranslatorTest, TheMuteKeyIsOneToggleAStrokeAndKeepsAHeldPress) {
    int toggles = 0;
    // Declared after the counter it changes, so the subscription ends first.
    const engine::Subscription muting = engine::MuteAction::OnMute().Subscribe([&] { ++toggles; });
    translator.OnKey({true, false, Key::PlayArea});
    // The play key is still down here. One press, one repeat and one release of the mute key must
    // add up to a single toggle.
    translator.OnKey({true, false, Key::Mute});
    translator.OnKey({true, true, Key::Mute});  // held: the key repeats
    translator.OnKey({false, false, Key::Mute});
    app.Step();
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(app.input().HasPressHeld());
    translator.OnKey({false, false, Key::PlayArea});
    app.Step();
    // The play key's own release still reaches the area, so the mute stroke neither ended its
    // press nor replaced it.
    EXPECT_EQ(area->ups, 1);
}
