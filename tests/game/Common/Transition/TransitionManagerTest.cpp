#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneQuery.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Common/Transition/TransitionManager.h"

using engine::GameObject;
using lockstep::SceneName;
using lockstep::TransitionManager;

namespace {

/// Lets the pending transition go in its Update of a given frame, as a screen does when its
/// exit animation ends.
class AllowAtFrame : public engine::Component {
  public:
    explicit AllowAtFrame(uint64_t frame) : frame(frame) {}

  protected:
    void Update() override {
        if (engine::Time::frameCount() == frame) TransitionManager::I()->AllowTransition();
    }

  private:
    uint64_t frame;
};

/// Scenes "Title", "Select" and "Game", each a root "<name>Root"; with `ownInstance` each also
/// brings its own TransitionManager, as the game's scenes do. Records the frame in which each
/// scene was announced as loaded.
class Transitions {
  public:
    explicit Transitions(bool ownInstance) {
        for (const char* name : {"Title", "Select", "Game"}) {
            scenes().Register(name, [name, ownInstance](engine::Scene& scene) {
                if (ownInstance) {
                    scene.CreateObject("TransitionManager").AddComponent<TransitionManager>();
                }
                scene.CreateObject(std::string(name) + "Root");
            });
        }
        scenes().LoadScene("Title");
        scenes().AddSceneLoadedListener([this](engine::Scene& scene, engine::LoadSceneMode) {
            loaded.push_back(scene.name() + "@" + std::to_string(engine::Time::frameCount()));
        });
        listenersBefore = scenes().sceneLoadedListenerCount();
    }

    engine::SceneManager& scenes() { return app.runtime().scenes(); }
    std::string Active() { return scenes().GetActiveScene()->name(); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) app.Step();
    }
    uint64_t Frame() const { return engine::Time::frameCount(); }

    engine::HeadlessApp app;
    std::vector<std::string> loaded;
    size_t listenersBefore = 0;
};

}  // namespace

// The next scene loads at low priority (four frames to reach 0.9) and appears at whichever
// comes later, the load or the release, at the first check after both.
TEST(TransitionManager, ActivatesAtTheFirstCheckAfterBothTheLoadAndTheRelease) {
    struct Case {
        uint64_t allowAt;   // frames after PreLoad's frame
        uint64_t activeAt;  // likewise
    };
    // The load reaches 0.9 in the scene-loading step of frame +4, after that frame's check.
    for (const Case c :
         {Case{1, 5}, Case{3, 5}, Case{4, 5}, Case{5, 5}, Case{6, 6}, Case{40, 40}}) {
        Transitions run(true);
        run.Steps(2);
        const uint64_t start = run.Frame();
        GameObject::Create("Exit").AddComponent<AllowAtFrame>(start + c.allowAt);
        TransitionManager::I()->PreLoad(SceneName::Select, false);
        EXPECT_EQ(run.scenes().backgroundLoadingPriority(), engine::ThreadPriority::Low);
        while (run.Frame() < start + c.activeAt - 1) {
            run.app.Step();
            ASSERT_EQ(run.Active(), "Title") << "allow at +" << c.allowAt;
            ASSERT_EQ(GameObject::Find("SelectRoot"), nullptr) << "loaded, held and hidden";
            ASSERT_NE(GameObject::Find("TitleRoot"), nullptr) << "the old scene keeps running";
        }
        run.app.Step();
        EXPECT_EQ(run.Active(), "Select") << "allow at +" << c.allowAt;
        EXPECT_EQ(run.loaded,
                  (std::vector<std::string>{"Select@" + std::to_string(start + c.activeAt)}));
        EXPECT_EQ(GameObject::Find("TitleRoot"), nullptr);
    }
}

TEST(TransitionManager, AnAllowBeforePreLoadIsForgottenAndAFailedNameLeavesNothingBehind) {
    Transitions run(true);
    run.app.Step();
    TransitionManager::I()->AllowTransition();
    TransitionManager::I()->PreLoad(SceneName::Select, false);
    EXPECT_FALSE(TransitionManager::I()->isAllowTransition());
    run.Steps(30);
    EXPECT_EQ(run.Active(), "Title") << "held: its own release has not come";
    TransitionManager::I()->AllowTransition();
    run.app.Step();
    EXPECT_EQ(run.Active(), "Select");

    // "Thanks" is not registered here: the engine names it, and no listener is left waiting.
    testing::internal::CaptureStderr();
    TransitionManager::I()->PreLoad(SceneName::Thanks, false);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"Thanks\""), std::string::npos);
    EXPECT_EQ(run.scenes().sceneLoadedListenerCount(), run.listenersBefore);
    run.Steps(10);
    EXPECT_EQ(run.Active(), "Select");
}

// Each scene brings its own instance: the old one is torn down by the load it released, and
// the new scene's registers in its place, ready for the next transition.
TEST(TransitionManager, TwoTransitionsInARowEachSceneWithItsOwnInstance) {
    Transitions run(true);
    run.app.Step();
    for (const auto& [target, name] :
         {std::pair{SceneName::Select, "Select"}, std::pair{SceneName::Game, "Game"}}) {
        TransitionManager* before = TransitionManager::I();
        ASSERT_NE(before, nullptr);
        before->PreLoad(target, false);
        run.Steps(20);
        EXPECT_NE(run.Active(), name) << "waits for its own release";
        before->AllowTransition();
        run.app.Step();
        EXPECT_EQ(run.Active(), name);
        run.app.Step();  // the unload requested for the old scene finds it gone already
        TransitionManager* after = TransitionManager::I();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(&after->gameObject().scene(), run.scenes().GetActiveScene());
        EXPECT_EQ(engine::SceneQuery::All<TransitionManager>().size(), 1u);
        EXPECT_FALSE(after->isAllowTransition());
        EXPECT_EQ(run.scenes().loadedScenes().size(), 1u);
        EXPECT_EQ(run.scenes().sceneLoadedListenerCount(), run.listenersBefore);
    }
    EXPECT_EQ(run.loaded.size(), 2u);
}

// An instance kept across loads sees its own notification: the new scene is made active
// (which an additive load does not do by itself) and the listener goes; the flag is spent.
TEST(TransitionManager, AfterATransitionTheNewSceneIsActiveTheListenerGoneAndTheFlagSpent) {
    for (bool additive : {false, true}) {
        Transitions run(false);
        GameObject& kept = GameObject::Create("Transition");
        GameObject::DontDestroyOnLoad(kept);
        TransitionManager& manager = kept.AddComponent<TransitionManager>();
        run.app.Step();
        manager.PreLoad(SceneName::Select, additive);
        EXPECT_EQ(run.scenes().sceneLoadedListenerCount(), run.listenersBefore + 1);
        manager.AllowTransition();
        run.Steps(5);
        EXPECT_EQ(run.Active(), "Select") << "additive " << additive;
        EXPECT_EQ(run.scenes().sceneLoadedListenerCount(), run.listenersBefore);
        EXPECT_FALSE(manager.isAllowTransition());
        run.app.Step();
        EXPECT_EQ(GameObject::Find("TitleRoot"), nullptr) << "the old scene is unloaded";
        EXPECT_EQ(run.scenes().loadedScenes().size(), 1u);

        manager.PreLoad(SceneName::Game, additive);
        run.Steps(20);
        EXPECT_EQ(run.Active(), "Select") << "the next transition waits for its own release";
        manager.AllowTransition();
        run.app.Step();
        EXPECT_EQ(run.Active(), "Game");
        EXPECT_EQ(TransitionManager::I(), &manager);
    }
}

TEST(TransitionManager, PreUnloadKeepsTheSceneUntilAllowed) {
    Transitions run(false);
    GameObject& kept = GameObject::Create("Transition");
    GameObject::DontDestroyOnLoad(kept);
    TransitionManager& manager = kept.AddComponent<TransitionManager>();
    run.scenes().LoadSceneAsync("Select", engine::LoadSceneMode::Additive);
    run.Steps(5);
    ASSERT_NE(GameObject::Find("SelectRoot"), nullptr);
    manager.PreUnload(SceneName::Select);
    run.Steps(10);
    EXPECT_NE(GameObject::Find("SelectRoot"), nullptr);
    manager.AllowTransition();
    run.app.Step();
    EXPECT_EQ(GameObject::Find("SelectRoot"), nullptr);
    EXPECT_FALSE(manager.isAllowTransition());
    EXPECT_EQ(run.Active(), "Title");
}
