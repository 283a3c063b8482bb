#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Text.h"
#include "game/Assets/Scenes.h"
#include "game/Game/Stage/Data/StageListData.h"

using engine::GameObject;

namespace {

/// Three stages of four Forward steps per lane.
std::vector<lockstep::StageData> ThreeStages() {
    lockstep::StageData s;
    s.FirstDirections.assign(4, lockstep::Direction::Forward);
    s.SecondDirections.assign(4, lockstep::Direction::Forward);
    s.FirstPosOffset = {1, 0, 0};
    s.Colors = {{0.9f, 0.3f, 0.3f, 1}, {0.2f, 0.4f, 0.8f, 1}};
    return {s, s, s};
}

/// The game's scenes, started at `first` with a store that may hold UNLOCKED_STAGE.
class FrontEndRun {
  public:
    FrontEndRun(const char* first, const int* unlocked) : stages(ThreeStages()) {
        lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
        if (unlocked) store().SetInt("UNLOCKED_STAGE", *unlocked);
        app.runtime().scenes().LoadScene(first);
        app.Step();  // the first frame builds what scenes make at their start
    }
    engine::PreferenceStore& store() {
        return app.runtime().Service<engine::Preferences>().store();
    }
    std::string Active() { return app.runtime().scenes().GetActiveScene()->name(); }
    void Click(const std::string& name) {
        app.input().ClickOn(name);
        app.Step();
    }
    /// Frames until the named scene is active, at most `limit`.
    bool ReachScene(const std::string& name, int limit = 10) {
        for (int i = 0; i < limit && Active() != name; ++i) app.Step();
        return Active() == name;
    }

    lockstep::StageListData stages;
    engine::HeadlessApp app;
};

}  // namespace

TEST(FrontEndScenes, TheThanksSceneThanksAndGoesOnToTheSelectScene) {
    FrontEndRun run("Thanks", nullptr);
    GameObject* message = GameObject::Find("Message");
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->GetComponent<engine::Text>()->text().empty());
    run.Click("SelectButton");
    run.Click("SelectButton");  // a second click must not start a second transition
    ASSERT_TRUE(run.ReachScene("Select"));
    run.app.Step();
    EXPECT_NE(GameObject::Find("StageButton1"), nullptr);
    run.Click("StageButton1");
    // After the button's fly-out.
    EXPECT_TRUE(run.ReachScene("Game", 70)) << "the loading queue was left clear";
}
