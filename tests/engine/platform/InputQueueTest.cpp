/*
 * Drives a headless app's pointer queue and compares the exact order of callbacks on its
 * components. Each test attaches Pad components to named objects, queues presses, releases or
 * clicks on app.input(), then calls Step() to run one frame. The Pads append tagged entries to a
 * shared Log, so one list shows both who was called and when. Logs are cleared between phases so
 * that an expectation covers just the frames that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/PointerHandler.h"

using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

// Holds the log by reference, so the Log must outlive the app that runs the Pad; the tests declare
// it first for that reason.
class Pad : public engine::Component, public engine::PointerHandler {
  public:
    Pad(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void OnPointerDown() override { log.push_back(tag + ".down"); }
    void OnPointerUp() override { log.push_back(tag + ".up"); }

  protected:
    void Start() override { log.push_back(tag + ".Start"); }
    void Update() override { log.push_back(tag + ".Update"); }

  private:
    Log& log;
    std::string tag;
};

}  // namespace

TEST(InputQueue, PressesArriveAtTheFirstStepOfTheNextFrame) {
    Log log;
    engine::HeadlessApp app;
    GameObject::Create("PlayArea").AddComponent<Pad>(log, "play");
    app.input().PressOn("PlayArea");
    EXPECT_TRUE(log.empty()) << "nothing is delivered between frames";
    app.Step();
    // The press comes before even Start, which is put off until the first frame; an input handler
    // therefore can't rely on Start having run.
    EXPECT_EQ(log, (Log{"play.down", "play.Start", "play.Update"}));
    log.clear();
    app.input().Release();
    app.Step();
    EXPECT_EQ(log, (Log{"play.up", "play.Update"}));
}

TEST(InputQueue, ReleaseGoesToTheElementThePressBeganOn) {
    Log log;
    engine::HeadlessApp app;
    GameObject::Create("A").AddComponent<Pad>(log, "a");
    GameObject& b = GameObject::Create("B");
    auto& pad = b.AddComponent<Pad>(log, "b");
    app.Step();
    log.clear();

    app.input().ClickOn("A");
    app.input().PressOn("Nobody");  // no such element: ignored
    app.input().Release();
    pad.SetEnabled(false);
    app.input().ClickOn("B");  // a disabled handler gets nothing
    app.Step();
    // The release after the press on "Nobody" has no target either, so it adds no second a.up.
    EXPECT_EQ(log, (Log{"a.down", "a.up", "a.Update"}));

    log.clear();
    pad.SetEnabled(true);
    app.input().PressOn("B");
    app.Step();
    b.SetActive(false);
    app.input().Release();  // its element went inactive meanwhile: dropped
    app.Step();
    // The first step gives b.down and both updates; the second gives a.Update alone, as an
    // inactive B gets neither its release nor an update.
    EXPECT_EQ(log, (Log{"b.down", "a.Update", "b.Update", "a.Update"}));
    EXPECT_FALSE(app.input().HasPressHeld());

    app.input().PressOn("A");
    app.Step();
    app.input().CancelPress();  // focus lost: the press ends without a release
    app.input().Release();
    // Clearing here drops a.down and the update from the step before the cancel.
    log.clear();
    app.Step();
    EXPECT_EQ(log, (Log{"a.Update"}));
}

TEST(InputQueue, AKeyClickLeavesAHeldPressAlone) {
    Log log;
    engine::HeadlessApp app;
    GameObject::Create("PlayArea").AddComponent<Pad>(log, "play");
    GameObject::Create("BackButton").AddComponent<Pad>(log, "back");
    app.Step();
    log.clear();
    app.input().PressOn("PlayArea");      // Space held down
    app.input().ClickOn("BackButton");    // Escape meanwhile
    app.input().ClickOn("NoSuchButton");  // nothing there: nothing happens
    app.input().Release();                // Space let go
    app.Step();
    // The click on "BackButton" nests inside the held press without taking it over, so Release
    // still finds "PlayArea".
    EXPECT_EQ(log,
              (Log{"play.down", "back.down", "back.up", "play.up", "play.Update", "back.Update"}));
}
