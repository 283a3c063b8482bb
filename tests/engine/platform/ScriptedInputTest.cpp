#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace {

class PressRecorder : public engine::Component, public engine::PointerHandler {
  public:
    explicit PressRecorder(std::vector<uint64_t>& frames) : frames(frames) {}
    void OnPointerDown() override { frames.push_back(engine::Time::frameCount()); }

  private:
    std::vector<uint64_t>& frames;
};

/// "frame:name:down" or "frame:name:up" for every pointer call on its object.
class CallRecorder : public engine::Component, public engine::PointerHandler {
  public:
    explicit CallRecorder(std::vector<std::string>& calls) : calls(calls) {}
    void OnPointerDown() override { Record("down"); }
    void OnPointerUp() override { Record("up"); }

  private:
    void Record(const char* what) {
        calls.push_back(std::to_string(engine::Time::frameCount()) + ":" + gameObject().name() +
                        ":" + what);
    }
    std::vector<std::string>& calls;
};

}  // namespace

TEST(ScriptedInput, EachPressGoesToTheFirstFrameEndingAtOrAfterItsMoment) {
    std::vector<uint64_t> frames;
    engine::HeadlessApp app(0.25);
    engine::GameObject::Create("Pad").AddComponent<PressRecorder>(frames);
    engine::ScriptedInput script;
    script.AddPress(0.5, "Pad");  // exactly the end of frame 2
    script.AddPress(0.6, "Pad");  // inside frame 3
    script.AddClick(0.6, "Pad");  // a second press in the same frame
    script.AddPress(0.0, "Pad");  // at the start: frame 1
    for (int frame = 1; frame <= 4; ++frame) {
        script.QueueDue(app.input(), frame * 0.25);
        app.Step();
    }
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3, 3}));
}

// The schedule is consumed in time order with a cursor; what each frame receives, and in which
// order, must stay what the whole list scanned in insertion order gave.
TEST(ScriptedInput, EntriesAddedOutOfOrderOrLateKeepTheirFramesAndTheOrderTheyWereAdded) {
    std::vector<std::string> calls;
    engine::HeadlessApp app(0.25);
    engine::GameObject::Create("A").AddComponent<CallRecorder>(calls);
    engine::GameObject::Create("B").AddComponent<CallRecorder>(calls);
    engine::ScriptedInput script;
    script.AddPress(0.7, "A");   // frame 3, added before the earlier one of that frame
    script.AddClick(0.55, "B");  // frame 3
    script.AddPress(1.0, "B");   // frame 4, exactly its end
    script.AddPress(0.1, "A");   // frame 1, added last
    for (int frame = 1; frame <= 6; ++frame) {
        if (frame == 3) {
            script.AddClick(0.2, "B");   // already past: the next frame that runs
            script.AddPress(1.26, "A");  // frame 6
        }
        script.QueueDue(app.input(), frame * 0.25);
        app.Step();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"1:A:down", "3:A:down", "3:B:down", "3:B:up",
                                               "3:B:down", "3:B:up", "4:B:down", "6:A:down"}));
}

// A tap is a finger's press and release at the middle of the screen, so whatever a finger
// would hit there takes it: the play area, or a screen laid over it.
TEST(ScriptedInput, ATapPressesAndReleasesTheMiddleOfTheScreenAsAFingerWould) {
    std::vector<std::string> calls;
    engine::HeadlessApp app(0.25);
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& area = canvas.AddChild("PlayArea");
    area.AddComponent<engine::RectTransform>().SetSizeDelta({4000, 4000});
    area.AddComponent<CallRecorder>(calls);
    // A small target in the middle of a landscape screen: found only at the true middle.
    app.runtime().Service<engine::Screen>().SetSize(960, 540);
    engine::GameObject& middle = canvas.AddChild("Middle");
    middle.AddComponent<engine::RectTransform>().SetSizeDelta({10, 10});
    middle.AddComponent<CallRecorder>(calls);
    engine::GameObject& overlay = canvas.AddChild("Overlay");
    overlay.AddComponent<engine::RectTransform>().SetSizeDelta({400, 400});
    overlay.AddComponent<engine::Image>().SetRaycastTarget(true);
    overlay.SetActive(false);

    engine::ScriptedInput script;
    script.AddTap(0.25);
    script.AddTap(0.75);
    for (int frame = 1; frame <= 3; ++frame) {
        if (frame == 2) {
            middle.SetActive(false);
            overlay.SetActive(true);  // the screen on top swallows the second tap
        }
        script.QueueDue(app.input(), frame * 0.25);
        app.Step();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"1:Middle:down", "1:Middle:up"}));
    EXPECT_FALSE(app.input().HasPressHeld());
}
