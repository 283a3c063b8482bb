#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/UI/ButtonController.h"

using engine::GameObject;
using lockstep::ButtonController;
using Log = std::vector<std::string>;

namespace {

// Buttons on a canvas, an audio service, and one log of what happened in which frame:
// "<frame> <name> pre|post" for the hooks, "<frame> se <name> <volume>" for the sounds.
class ButtonControllerTest : public testing::Test {
  protected:
    ButtonControllerTest() {
        GameObject::Create("AudioManager").AddComponent<lockstep::AudioManager>();
        sounds = lockstep::AudioManager::OnSERequest().Subscribe(
            [this](const std::string& name, float volume) {
                Note("se " + name + " " + std::to_string(volume).substr(0, 3));
            });
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        ButtonController::IsButtonActive = false;  // left by another test
    }

    // A button as a screen template builds it: label and back plate as children, the back
    // plate authored half filled (activation must empty it).
    ButtonController& MakeButton(const std::string& name, bool playSE = true) {
        const engine::Template button(name, [this, name, playSE](GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto& back = root.AddChild("UnmaskBack").AddComponent<engine::RectTransform>();
            back.transform().SetLocalScale({0.5f, 1, 1});
            auto& label = root.AddChild("Text").AddComponent<engine::Image>();
            auto& controller = root.AddComponent<ButtonController>();
            controller.preEvent = [this, name] { Note(name + " pre"); };
            controller.postEvent = [this, name] { Note(name + " post"); };
            controller.normalTextImage = &label;
            controller.unmaskBack = &back;
            controller.playSE = playSE;
        });
        GameObject& root = GameObject::Instantiate(button, {}, glm::quat(1, 0, 0, 0), canvas);
        return *root.GetComponent<ButtonController>();
    }

    void Note(const std::string& what) {
        log.push_back(std::to_string(engine::Time::frameCount()) + " " + what);
    }
    void Press(const std::string& name) {
        app.input().PressOn(name);
        app.Step();
    }
    void Release() {
        app.input().Release();
        app.Step();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) app.Step();
    }
    static float Scale(const ButtonController& b) { return b.transform().localScale().x; }
    static glm::vec3 BackScale(const ButtonController& b) {
        return b.gameObject().GetChild(0).transform().localScale();
    }
    static float LabelAlpha(const ButtonController& b) {
        return b.gameObject().GetChild(1).GetComponent<engine::Image>()->color().a;
    }

    engine::HeadlessApp app;  // 60 frames a second
    GameObject* canvas = nullptr;
    engine::Subscription sounds;
    Log log;
};

}  // namespace

// Frames of 1/60 s: the release lands in frame 3; "buttonUp" 0.2 s (12 frames) later, postEvent
// at 0.34 s, in the first frame ending at or after it (frame 3 + 21).
TEST_F(ButtonControllerTest, PressGrowsTheButtonAndReleaseRunsTheFillInAndBothHooksOnTime) {
    for (const bool playSE : {true, false}) {
        SCOPED_TRACE(playSE);
        log.clear();
        GameObject* old = GameObject::Find("Button");
        if (old) GameObject::Destroy(*old);
        app.Step();
        const uint64_t start = engine::Time::frameCount();
        ButtonController& button = MakeButton("Button", playSE);
        EXPECT_TRUE(ButtonController::IsButtonActive) << "activation opens the lock";
        EXPECT_EQ(BackScale(button), glm::vec3(0, 1, 1)) << "activation empties the back plate";

        Press("Button");
        EXPECT_FLOAT_EQ(Scale(button), ButtonController::BUTTON_SCALE_MAX);
        Release();
        EXPECT_FALSE(ButtonController::IsButtonActive);
        Steps(5);
        EXPECT_GT(LabelAlpha(button), 0.0f);
        Steps(1);
        EXPECT_EQ(LabelAlpha(button), 0.0f) << "the label is gone 0.1 s after the release";
        Steps(24);
        EXPECT_FLOAT_EQ(BackScale(button).x, 1.0f);
        EXPECT_FLOAT_EQ(Scale(button), ButtonController::BUTTON_SCALE_MAX) << "never scaled back";

        const auto at = [&](uint64_t offset, const std::string& what) {
            return std::to_string(start + offset) + " " + what;
        };
        const Log expected = playSE ? Log{at(1, "se buttonDown 1.0"), at(2, "Button pre"),
                                          at(14, "se buttonUp 0.4"), at(23, "Button post")}
                                    : Log{at(2, "Button pre"), at(23, "Button post")};
        EXPECT_EQ(log, expected);
    }
}

TEST_F(ButtonControllerTest, WhileTheLockIsClosedPressAndReleaseDoNothing) {
    ButtonController& button = MakeButton("Button");
    ButtonController::IsButtonActive = false;  // another button was released
    Press("Button");
    Release();
    Steps(30);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    EXPECT_EQ(LabelAlpha(button), 1.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonControllerTest, OfTwoButtonsTheFirstReleaseWins) {
    ButtonController& first = MakeButton("First");
    ButtonController& second = MakeButton("Second");
    app.Step();
    Press("First");
    Press("Second");  // a second finger, before the first release
    EXPECT_FLOAT_EQ(Scale(second), ButtonController::BUTTON_SCALE_MAX);
    app.input().Release();  // the second press took over: its release comes first
    app.input().PressOn("First");
    app.input().Release();
    app.Step();
    Steps(30);
    EXPECT_EQ(log, (Log{"2 se buttonDown 1.0", "3 se buttonDown 1.0", "4 Second pre",
                        "16 se buttonUp 0.4", "25 Second post"}));
    EXPECT_EQ(LabelAlpha(first), 1.0f);
}

TEST_F(ButtonControllerTest, EnablingAnyButtonAgainOpensTheLockAndADisabledOneTakesNothing) {
    ButtonController& used = MakeButton("Used");
    ButtonController& info = MakeButton("Info");
    Press("Used");
    Release();
    ASSERT_FALSE(ButtonController::IsButtonActive);

    info.SetEnabled(false);
    Press("Info");
    Release();
    EXPECT_FLOAT_EQ(Scale(info), 1.0f) << "a disabled button gets no press";
    info.gameObject().GetChild(0).transform().SetLocalScale({1, 1, 1});
    info.SetEnabled(true);  // an info window closing, say
    EXPECT_TRUE(ButtonController::IsButtonActive);
    EXPECT_EQ(BackScale(info), glm::vec3(0, 1, 1));
    Steps(30);
    log.clear();

    Press("Used");  // the used button takes presses again: its screen decides what follows
    Release();
    GameObject::Destroy(used.gameObject());  // its screen goes before the animation ends
    Steps(30);
    EXPECT_EQ(log, (Log{"35 se buttonDown 1.0", "36 Used pre"})) << "no hook calls into it";
}
