/*
 * Runs the game's scenes in a headless app to check the way from choosing a stage to playing it
 * and back. FrontEndRun registers the scenes over three equal stages, writes the preference,
 * subscribes to stage loads and only then loads the first scene and steps one frame. The tests
 * queue clicks, step frames and read the outcome from the object tree, the preference store and
 * the recorded load ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Text.h"
#include "game/Assets/Scenes.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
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
        // Stored before the scene loads, because the buttons built in the first frame depend on
        // it. Null leaves the key absent.
        if (unlocked) store().SetInt("UNLOCKED_STAGE", *unlocked);
        loads.push_back(lockstep::GameStateHandler::OnLoadEvent().Subscribe(
            [this](int id) { loadedIds.push_back(id); }));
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
        // The name is checked before each step, so a scene that is already active costs no frame.
        for (int i = 0; i < limit && Active() != name; ++i) app.Step();
        return Active() == name;
    }

    // Members are destroyed in reverse order: the subscriptions end first, while loadedIds still
    // exists, and the stages outlive the app.
    lockstep::StageListData stages;
    engine::HeadlessApp app;
    std::vector<int> loadedIds;
    std::vector<engine::Subscription> loads;
};

std::vector<std::string> StageButtons() {
    std::vector<std::string> found;
    // Looks two numbers past the three stages, so a button beyond the list would show up in the
    // result.
    for (int number = 1; number <= 5; ++number) {
        const std::string name = "StageButton" + std::to_string(number);
        if (GameObject* button = GameObject::Find(name)) {
            auto* label = button->GetComponentInChildren<engine::Text>();
            found.push_back(name + ":" + (label ? label->text() : "?"));
        }
    }
    return found;
}

}  // namespace

TEST(FrontEndScenes, TheSelectSceneOffersEveryUnlockedStageWithinTheList) {
    using Names = std::vector<std::string>;
    struct Case {
        const int* unlocked;
        Names buttons;
    };
    const int one = 1, two = 2, many = 99, negative = -4;
    const Names first{"StageButton1:1"};
    const Names all{"StageButton1:1", "StageButton2:2", "StageButton3:3"};
    // A stored n offers stages 1 to n + 1, kept within 1 to 3: 1 gives two buttons, 99 gives
    // three, and both -4 and an absent key give the first alone.
    for (const Case& c : {Case{nullptr, first}, Case{&one, {"StageButton1:1", "StageButton2:2"}},
                          Case{&two, all}, Case{&many, all}, Case{&negative, first}}) {
        FrontEndRun run("Select", c.unlocked);
        EXPECT_EQ(StageButtons(), c.buttons) << (c.unlocked ? *c.unlocked : -1);
    }
}

TEST(FrontEndScenes, AStageButtonSavesItsStageAndPlaysItInTheGameScene) {
    const int unlocked = 2;
    FrontEndRun run("Select", &unlocked);
    // Two buttons in one frame: the first wins and only one transition starts, so a later
    // one is not left queued behind a load that nobody will release.
    run.app.input().ClickOn("StageButton3");
    run.app.input().ClickOn("StageButton2");
    run.app.Step();
    // Ids count from zero, so StageButton3 saves 2.
    EXPECT_EQ(run.store().GetInt("STAGE_ID", -1), 2) << "saved at the click";
    ASSERT_TRUE(run.ReachScene("Game"));
    run.app.Step();
    EXPECT_EQ(run.loadedIds, (std::vector<int>{2}));

    // Reaching Select within ten frames shows that the second click left no transition pending.
    lockstep::TransitionManager::I()->PreLoad(lockstep::SceneName::Select, false);
    lockstep::TransitionManager::I()->AllowTransition();
    EXPECT_TRUE(run.ReachScene("Select"));
}
