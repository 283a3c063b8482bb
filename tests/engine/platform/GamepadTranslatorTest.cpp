#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/BackAction.h"
#include "engine/platform/GamepadTranslator.h"
#include "engine/platform/InputEventTranslator.h"
#include "engine/platform/WindowLayout.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Screen.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::PadButton;
using Direction = engine::FocusNavigator::Direction;

namespace {

// The game's play area: counts its presses, and takes the pad's face buttons while uncovered.
class PlayArea : public engine::Component, public engine::PointerHandler {
  public:
    void OnPointerDown() override { ++downs; }
    FocusRole focusRole() const override { return FocusRole::PlayArea; }
    int downs = 0;
};

// A screen of buttons in a row over the whole canvas, which also shows the play area under it
// when asked; what each button's clicks and the back actions were, in order.
class PadScreen : public testing::Test {
  protected:
    PadScreen() {
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject& area = canvas->AddChild("PlayArea");
        area.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
        playArea = &area.AddComponent<PlayArea>();
        screen = &canvas->AddChild("Screen");
        auto& veil = screen->AddComponent<engine::RectTransform>();
        veil.SetSizeDelta({1080, 1920});
        // A press between the buttons stops on the screen.
        screen->AddComponent<engine::Button>().SetInteractable(false);
        for (int i = 0; i < 5; ++i) {
            const std::string name = "B" + std::to_string(i);
            GameObject& b = screen->AddChild(name);
            auto& rect = b.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({150, 150});
            rect.SetAnchoredPosition({-400.0f + 200.0f * i, 0});
            b.AddComponent<engine::Button>().SetOnClick([this, name] { events.push_back(name); });
        }
        backs = engine::BackAction::OnBack().Subscribe([this] { events.push_back("back"); });
        app.Step();
    }

    std::string Focused() const {
        const GameObject* o = engine::FocusNavigator::Current().focused();
        return o ? o->name() : "none";
    }

    engine::HeadlessApp app;
    GameObject* canvas = nullptr;
    GameObject* screen = nullptr;
    PlayArea* playArea = nullptr;
    std::vector<std::string> events;
    engine::Subscription backs;
};

}  // namespace

TEST_F(PadScreen, EachButtonDoesItsActionOnAScreenAndInPlay) {
    const struct {
        PadButton button;
        bool inPlay;
        std::vector<std::string> events;
        const char* focused;  // afterwards, the focus having stood on B2
        int taps;
    } cases[] = {
        {PadButton::A, false, {"B2"}, "B2", 0},
        {PadButton::B, false, {"B2"}, "B2", 0},
        {PadButton::X, false, {"B2"}, "B2", 0},
        {PadButton::Y, false, {"B2"}, "B2", 0},
        {PadButton::Start, false, {"back"}, "B2", 0},
        {PadButton::Back, false, {"back"}, "B2", 0},
        {PadButton::Left, false, {}, "B1", 0},
        {PadButton::Right, false, {}, "B3", 0},
        {PadButton::Up, false, {}, "B2", 0},
        {PadButton::Down, false, {}, "B2", 0},
        // With no screen over it the play area takes the face buttons, and nothing is focused.
        {PadButton::A, true, {}, "none", 1},
        {PadButton::Y, true, {}, "none", 1},
        {PadButton::Start, true, {"back"}, "none", 0},
        {PadButton::Right, true, {}, "none", 0},
    };
    for (const auto& c : cases) {
        screen->SetActive(true);
        engine::FocusNavigator::Current().Hide();
        engine::FocusNavigator::Current().Show();
        ASSERT_EQ(Focused(), "B2");
        screen->SetActive(!c.inPlay);
        events.clear();
        playArea->downs = 0;
        engine::GamepadTranslator pad(app.input());
        pad.SetButton(c.button, true);
        pad.SetButton(c.button, false);
        app.Step();
        const int button = static_cast<int>(c.button);
        EXPECT_EQ(events, c.events) << "button " << button << (c.inPlay ? " in play" : "");
        EXPECT_EQ(Focused(), c.focused) << "button " << button << (c.inPlay ? " in play" : "");
        EXPECT_EQ(playArea->downs, c.taps) << "button " << button << (c.inPlay ? " in play" : "");
    }
}

TEST_F(PadScreen, TheFirstFaceButtonOnAScreenShowsTheFocusAndPressesNothing) {
    engine::GamepadTranslator pad(app.input());
    pad.SetButton(PadButton::A, true);
    app.Step();
    EXPECT_EQ(Focused(), "B2");
    EXPECT_TRUE(events.empty());
    pad.SetButton(PadButton::A, false);
    pad.SetButton(PadButton::A, true);
    app.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"B2"}));
}

TEST_F(PadScreen, TheStickPastItsDeadZoneMovesOnceThenRepeatsWhileHeld) {
    engine::GamepadTranslator pad(app.input());
    engine::FocusNavigator::Current().Show();
    engine::FocusNavigator::Current().Move(Direction::Left);
    engine::FocusNavigator::Current().Move(Direction::Left);
    ASSERT_EQ(Focused(), "B0");
    // Moments in seconds, the stick's x there, and where the focus is after that frame.
    const struct {
        double time;
        float x;
        const char* focused;
    } steps[] = {
        {0.0, 0.3f, "B0"},                       // inside the dead zone
        {0.1, 0.8f, "B1"},  {0.2, 0.9f, "B1"},   // still pushed: no new move
        {0.49, 0.9f, "B1"}, {0.51, 0.9f, "B2"},  // REPEAT_DELAY after the push
        {0.6, 0.9f, "B2"},  {0.66, 0.9f, "B3"},  // then every REPEAT_INTERVAL
        {0.7, 0.2f, "B3"},                       // let go
        {2.0, 0.2f, "B3"},  {2.1, -0.7f, "B2"},
    };
    for (const auto& s : steps) {
        pad.Tick(s.time);
        pad.SetStick({s.x, 0.1f});
        app.Step();
        EXPECT_EQ(Focused(), s.focused) << "at " << s.time;
    }
}

TEST_F(PadScreen, APointerPressHidesTheFocusAndThePlayKeyThenPressesWhereItFalls) {
    engine::WindowLayout layout;
    layout.Resize({engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT},
                  {engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT});
    engine::InputEventTranslator keys(app.input(), layout);
    using Key = engine::InputEventTranslator::Key;
    auto stroke = [&](Key key) {
        keys.OnKey({true, false, key});
        keys.OnKey({false, false, key});
        app.Step();
    };
    stroke(Key::Right);  // shows the focus on the middle button
    stroke(Key::Right);
    EXPECT_EQ(Focused(), "B3");
    stroke(Key::PlayArea);
    EXPECT_EQ(events, (std::vector<std::string>{"B3"})) << "the play key presses the focus";

    // A click on B0 where it shows: the focus goes, and the play key presses the middle of
    // the screen again, as before any arrow key (B2 sits there).
    keys.OnMouseButton({true, false, {270 - 200, 480}});
    keys.OnMouseButton({false, false, {270 - 200, 480}});
    app.Step();
    EXPECT_FALSE(engine::FocusNavigator::Current().shown());
    EXPECT_EQ(Focused(), "none");
    stroke(Key::PlayArea);
    EXPECT_EQ(events, (std::vector<std::string>{"B3", "B0", "B2"}));
}
