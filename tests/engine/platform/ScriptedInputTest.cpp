#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/PointerHandler.h"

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
