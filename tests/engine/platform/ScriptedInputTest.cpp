#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/ArgumentValues.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/PointerHandler.h"

using engine::ArgumentValues;

TEST(ArgumentValues, AcceptOnlyWholeValues) {
    double d = -1;
    int i = -1;
    std::string name;
    for (const char* good : {"0", "1.5", "-2", "1e3"})
        EXPECT_TRUE(ArgumentValues::ParseNumber(good, d)) << good;
    for (const char* bad : {"", " 1", "1s", "nan", "inf", "1e999"}) {
        EXPECT_FALSE(ArgumentValues::ParseNumber(bad, d)) << bad;
    }
    for (const char* good : {"0", "-5", "2147483647"})
        EXPECT_TRUE(ArgumentValues::ParseInt(good, i)) << good;
    for (const char* bad : {"", "+3", " 3", "3.0", "2147483648", "x"}) {
        EXPECT_FALSE(ArgumentValues::ParseInt(bad, i)) << bad;
    }
    EXPECT_TRUE(ArgumentValues::ParseTimedName("a@b@2.5", name, d));
    EXPECT_EQ(name, "a@b");
    EXPECT_EQ(d, 2.5);
    for (const char* bad : {"Play", "@1", "Play@", "Play@-1", "Play@x"}) {
        EXPECT_FALSE(ArgumentValues::ParseTimedName(bad, name, d)) << bad;
    }
}

namespace {

class PressRecorder : public engine::Component, public engine::PointerHandler {
  public:
    explicit PressRecorder(std::vector<uint64_t>& frames) : frames(frames) {}
    void OnPointerDown() override { frames.push_back(engine::Time::frameCount()); }

  private:
    std::vector<uint64_t>& frames;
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
