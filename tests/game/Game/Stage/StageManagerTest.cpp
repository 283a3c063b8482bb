#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/rx/Subscription.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Stage/StageManager.h"

using engine::GameObject;
using lockstep::GameState;
using lockstep::GameStateHandler;
using lockstep::SaveManager;
using lockstep::StageData;
using lockstep::StageListData;

namespace {

/// Six stages told apart by their length: stage i has i + 1 steps.
StageListData SixStages() {
    std::vector<StageData> stages(6);
    for (size_t i = 0; i < stages.size(); ++i) {
        stages[i].FirstDirections.assign(i + 1, lockstep::Direction::Forward);
        stages[i].SecondDirections = stages[i].FirstDirections;
    }
    return StageListData(std::move(stages));
}

/// A game scene's save store and stage manager, and what the state machine announced.
class StageManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameStateHandler::OnLoad(0);  // whatever an earlier test left, start from Loading
        subs.push_back(
            GameStateHandler::OnLoadEvent().Subscribe([this](int id) { loads.push_back(id); }));
        subs.push_back(GameStateHandler::OnInitializeEvent().Subscribe(
            [this](const StageData& s) { initializedSteps.push_back(s.FirstDirections.size()); }));
    }

    engine::PreferenceStore& Store() {
        return app.runtime().Service<engine::Preferences>().store();
    }

    /// Builds the scene on whatever the store holds, and runs its first frame.
    SaveManager& Start(const StageListData* list) {
        SaveManager& save = GameObject::Create("SaveManager").AddComponent<SaveManager>();
        GameObject::Create("StageManager").AddComponent<lockstep::StageManager>().stageListData =
            list;
        app.Step();
        return save;
    }

    engine::HeadlessApp app;
    StageListData stages = SixStages();
    std::vector<engine::Subscription> subs;
    std::vector<int> loads;
    std::vector<size_t> initializedSteps;
};

}  // namespace

TEST_F(StageManagerTest, AFreshStoreStartsStageZero) {
    Start(&stages);
    EXPECT_EQ(loads, std::vector<int>{0});
    EXPECT_EQ(initializedSteps, std::vector<size_t>{1});
    EXPECT_EQ(GameStateHandler::Current(), GameState::Initialize);
}

TEST_F(StageManagerTest, TheSavedStageIsLoadedAndEveryLoadIsAnswered) {
    Store().SetInt("STAGE_ID", 4);
    Start(&stages);
    GameStateHandler::OnLoad(4);  // a retry
    GameStateHandler::OnLoad(5);  // the next stage
    EXPECT_EQ(loads, (std::vector<int>{4, 4, 5}));
    EXPECT_EQ(initializedSteps, (std::vector<size_t>{5, 5, 6}));
}

TEST_F(StageManagerTest, AnIdOutsideTheListBuildsNothingAndStaysLoading) {
    Start(&stages);
    initializedSteps.clear();
    for (int id : {-1, 1000, 6}) GameStateHandler::OnLoad(id);
    EXPECT_EQ(loads, (std::vector<int>{0, -1, 1000, 6}));
    EXPECT_TRUE(initializedSteps.empty());
    EXPECT_EQ(GameStateHandler::Current(), GameState::Loading);
    GameStateHandler::OnLoad(5);
    EXPECT_EQ(initializedSteps, std::vector<size_t>{6}) << "a valid id still loads afterwards";
}

TEST_F(StageManagerTest, ASavedIdOutsideTheListStartsTheFirstStageAndSaysSo) {
    Store().SetInt("STAGE_ID", 6);  // e.g. a store written for a longer stage list
    testing::internal::CaptureStderr();
    Start(&stages);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loads, std::vector<int>{0});
    EXPECT_EQ(initializedSteps, std::vector<size_t>{1});
    EXPECT_NE(said.find("saved stage 6"), std::string::npos) << said;
}

TEST_F(StageManagerTest, WithoutAStageListNothingIsBuilt) {
    Start(nullptr);
    EXPECT_EQ(loads, std::vector<int>{0});
    EXPECT_TRUE(initializedSteps.empty());
    EXPECT_EQ(GameStateHandler::Current(), GameState::Loading);
}

TEST(StageManagerClear, RaisesTheUnlockedStageOnlyWhenTheNextOneIsHigher) {
    struct Case {
        std::optional<int> unlocked;  // stored before the scene starts
        int cleared;
        std::optional<int> unlockedAfter;
        bool saved;
    };
    const std::vector<Case> cases = {
        {2, 3, 4, true},
        {7, 3, 7, false},
        {3, 2, 3, false},            // the next stage was unlocked already
        {std::nullopt, 0, 1, true},  // fresh store: stage 1 becomes startable
        {std::nullopt, 1, 2, true},
    };
    const StageListData stages = SixStages();
    for (const Case& c : cases) {
        engine::HeadlessApp app;
        engine::PreferenceStore& store = app.runtime().Service<engine::Preferences>().store();
        if (c.unlocked) store.SetInt("UNLOCKED_STAGE", *c.unlocked);
        store.SetInt("STAGE_ID", c.cleared);
        SaveManager& save = GameObject::Create("SaveManager").AddComponent<SaveManager>();
        GameObject::Create("StageManager").AddComponent<lockstep::StageManager>().stageListData =
            &stages;
        app.Step();
        // Set but not saved: in the store after the clear only if the clear saved.
        save.Set(SaveManager::SaveKeyInt::AD_INTERSTITIAL_COUNT, 5);
        GameStateHandler::OnClear();
        EXPECT_EQ(store.HasKey("UNLOCKED_STAGE"), c.unlockedAfter.has_value());
        EXPECT_EQ(store.GetInt("UNLOCKED_STAGE", -1), c.unlockedAfter.value_or(-1));
        EXPECT_EQ(store.HasKey("AD_INTERSTITIAL_COUNT"), c.saved)
            << "unlocked " << c.unlocked.value_or(-1) << " cleared " << c.cleared;
    }
}

TEST(StageManagerClear, OnAFreshStoreEachClearUnlocksTheNextStage) {
    engine::HeadlessApp app;
    engine::PreferenceStore& store = app.runtime().Service<engine::Preferences>().store();
    const StageListData stages = SixStages();
    SaveManager& save = GameObject::Create("SaveManager").AddComponent<SaveManager>();
    GameObject::Create("StageManager").AddComponent<lockstep::StageManager>().stageListData =
        &stages;
    app.Step();
    for (int cleared = 0; cleared < 3; ++cleared) {
        GameStateHandler::OnClear();
        EXPECT_EQ(store.GetInt("UNLOCKED_STAGE", -1), cleared + 1);
        // What the clear screen does next: the next stage is saved and loaded.
        save.Set(SaveManager::SaveKeyInt::STAGE_ID, cleared + 1);
        save.Save();
        GameStateHandler::OnLoad(cleared + 1);
    }
}

// A stale or edited save must not turn into progress: a clear of the stage-0 fallback saves and
// unlocks what a clear of stage 0 does (it used to unlock the bad id + 1: everything for 99, and
// overflow for INT_MAX).
TEST(StageManagerClear, ASavedIdOutsideTheListPlaysSavesAndUnlocksAsStageZero) {
    const StageListData stages = SixStages();
    // The store after starting the game scene on `saved`, clearing what it plays, and quitting.
    auto storeAfterClear = [&](int saved) {
        engine::HeadlessApp app;
        engine::PreferenceStore& store = app.runtime().Service<engine::Preferences>().store();
        store.SetInt("STAGE_ID", saved);
        GameObject::Create("SaveManager").AddComponent<SaveManager>();
        GameObject::Create("StageManager").AddComponent<lockstep::StageManager>().stageListData =
            &stages;
        testing::internal::CaptureStderr();
        app.Step();
        testing::internal::GetCapturedStderr();
        GameStateHandler::OnClear();
        app.Quit();
        return store.All();
    };
    const engine::PreferenceStore::Values stageZero = storeAfterClear(0);
    ASSERT_EQ(stageZero.at("UNLOCKED_STAGE"), engine::PreferenceStore::Value(1));
    for (int saved : {6, 99, INT_MAX, -1, INT_MIN}) {
        EXPECT_EQ(storeAfterClear(saved), stageZero) << "saved " << saved;
    }
}
