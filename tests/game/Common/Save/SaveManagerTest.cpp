/*
 * Runs SaveManager against the preference store of a HeadlessApp and compares what Get returns
 * with what the store holds. A test starts its app first, seeds the store, and only then creates
 * the component, because stored values are loaded during creation and later store edits are not
 * seen by Get. Set changes the component's own tables; the store follows on Save, deactivation,
 * destruction or quit. Expected values, defaults and seeds mostly differ, so a result shows which
 * source it came from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/file/PreferenceFile.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Common/Save/SaveManager.h"

namespace fs = std::filesystem;
using engine::GameObject;
using lockstep::SaveManager;
using Int = SaveManager::SaveKeyInt;
using Bool = SaveManager::SaveKeyBool;

namespace {

// Reaches the store directly, so a test can seed it before loading or inspect it without going
// through SaveManager's tables.
engine::PreferenceStore& StoreOf(engine::HeadlessApp& app) {
    return app.runtime().Service<engine::Preferences>().store();
}

// Needs a running app. Loading is finished when this returns: tests call Get straight afterwards
// with no Step between, so the store has to be seeded before this call.
SaveManager& CreateSaveManager() {
    return GameObject::Create("SaveManager").AddComponent<SaveManager>();
}

/// Uses the save store during its own creation, before a later SaveManager's creation runs.
class EarlyCaller : public engine::Component {
  public:
    // Static because the component is made inside a scene builder, where the test keeps no pointer
    // to it. It outlives a run, so the test resets it first.
    static inline bool foundEarly = false;

  protected:
    void Awake() override {
        SaveManager* save = SaveManager::I();
        foundEarly = save != nullptr;
        // 9 differs from the stored 2, so an early write that outlived loading would show up in
        // the final Get.
        if (save) save->Set(Int::STAGE_ID, 9);
    }
};

}  // namespace

TEST(SaveManager, EmptyStoreGivesEachCallerItsDefaultAndSavesNothing) {
    engine::HeadlessApp app;
    SaveManager& save = CreateSaveManager();
    EXPECT_EQ(save.Get(Int::STAGE_ID, 0), 0);
    EXPECT_EQ(save.Get(Int::STAGE_ID, 7), 7) << "each caller gets its own default";
    EXPECT_EQ(save.Get(Int::AD_INTERSTITIAL_COUNT, -3), -3);
    EXPECT_TRUE(save.Get(Bool::WAS_REVIEW, true));
    EXPECT_FALSE(save.Get(Bool::WAS_REVIEW, false));
    // Saving after the reads is the point: had Get put a default into the tables, Save would write
    // it and the store would no longer be empty.
    save.Save();
    EXPECT_TRUE(StoreOf(app).All().empty()) << "a default is never stored";
}

TEST(SaveManager, StageIdSurvivesARestartThroughTheStoreFile) {
    const fs::path dir = fs::temp_directory_path() / "lockstep-save-manager";
    // The directory name is fixed, so a file left by an earlier run is removed; otherwise its 3
    // could satisfy the checks below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / engine::PreferenceFile::FILE_NAME;
    const engine::Preferences::Names names{"test", "test-prefs"};
    {
        // The inner scope ends this app before the file is read again, so nothing held in memory
        // can supply the value.
        engine::HeadlessApp app;
        app.OpenPreferences(file, names);
        CreateSaveManager().Set(Int::STAGE_ID, 3);
        SaveManager::I()->Save();
        app.Step();
    }
    // Reads the file without SaveManager, which checks the key name and the int type on disk and
    // not just that the component understands its own output.
    engine::Preferences reread;
    reread.Open(std::make_unique<engine::PreferenceFile>(file), names, std::cerr);
    const engine::PreferenceStore& onDisk = reread.store();
    ASSERT_EQ(onDisk.All().count("STAGE_ID"), 1u);
    EXPECT_TRUE(std::holds_alternative<int>(onDisk.All().at("STAGE_ID")));
    EXPECT_EQ(onDisk.GetInt("STAGE_ID", -1), 3);
    {
        engine::HeadlessApp app;
        app.OpenPreferences(file, names);
        EXPECT_EQ(CreateSaveManager().Get(Int::STAGE_ID, 0), 3);
    }
}

TEST(SaveManager, ReviewFlagIsStoredAsOneOrZeroUnderTheBoolSuffix) {
    engine::HeadlessApp app;
    SaveManager& save = CreateSaveManager();
    save.Set(Bool::WAS_REVIEW, true);
    save.Save();
    // The default -1 separates an absent key from a stored 0, which matters for the second check:
    // false must be written as 0, not expressed by removing the key.
    EXPECT_EQ(StoreOf(app).GetInt("WAS_REVIEW_BOOL", -1), 1);
    EXPECT_FALSE(StoreOf(app).HasKey("WAS_REVIEW"));
    save.Set(Bool::WAS_REVIEW, false);
    save.Save();
    EXPECT_EQ(StoreOf(app).GetInt("WAS_REVIEW_BOOL", -1), 0);
}

TEST(SaveManager, StoredFlagReadsTrueOnlyForExactlyOne) {
    struct Case {
        int stored;
        bool expected;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        // A new app for each case, since the flag is read from the store when SaveManager is
        // created. For stored 2, Get is passed true and must still return false.
        engine::HeadlessApp app;
        StoreOf(app).SetInt("WAS_REVIEW_BOOL", c.stored);
        // The opposite default shows the value came from the store, not from the default.
        EXPECT_EQ(CreateSaveManager().Get(Bool::WAS_REVIEW, !c.expected), c.expected)
            << "stored " << c.stored;
    }
}

TEST(SaveManager, LoadsItsOwnKeysOnlyAndSaveLeavesOtherEntriesAlone) {
    engine::HeadlessApp app;
    engine::PreferenceStore& store = StoreOf(app);
    store.SetInt("STAGE_ID", 2);
    store.SetInt("UNLOCKED_STAGE", 5);
    store.SetInt("AD_INTERSTITIAL_COUNT", -1);
    store.SetInt("FOREIGN", 9);
    store.SetInt("WAS_REVIEW", 1);  // the flag's name without its suffix is not the flag
    // Loads 2, 5 and -1 into the tables. FOREIGN and the unsuffixed WAS_REVIEW get no entry, which
    // is why the flag below falls back to its default although a 1 is stored.
    SaveManager& save = CreateSaveManager();
    EXPECT_EQ(save.Get(Int::STAGE_ID, 0), 2);
    EXPECT_EQ(save.Get(Int::UNLOCKED_STAGE, 0), 5);
    EXPECT_EQ(save.Get(Int::AD_INTERSTITIAL_COUNT, -3), -1);
    EXPECT_FALSE(save.Get(Bool::WAS_REVIEW, false));

    store.SetInt("UNLOCKED_STAGE", 11);  // changed behind the tables' back
    store.DeleteKey("AD_INTERSTITIAL_COUNT");
    save.Set(Int::STAGE_ID, 6);
    // Only STAGE_ID was set, yet Save writes the other loaded entries too: UNLOCKED_STAGE goes
    // from 11 back to 5, and the deleted AD_INTERSTITIAL_COUNT returns as -1.
    save.Save();
    EXPECT_EQ(store.GetInt("STAGE_ID", 0), 6);
    EXPECT_EQ(store.GetInt("UNLOCKED_STAGE", 0), 5) << "every table entry is written";
    EXPECT_EQ(store.GetInt("AD_INTERSTITIAL_COUNT", 0), -1);
    EXPECT_EQ(store.GetInt("FOREIGN", 0), 9) << "entries it does not know stay";
    EXPECT_FALSE(store.HasKey("WAS_REVIEW_BOOL")) << "an absent key is not written";
}

TEST(SaveManager, AnEntryOfAnotherTypeCountsAsMissing) {
    engine::HeadlessApp app;
    // The text "4" is not converted to a number: Get returns the caller's 0, and Save does not
    // replace the string, as the key has no table entry.
    StoreOf(app).SetString("STAGE_ID", "4");
    StoreOf(app).SetFloat("WAS_REVIEW_BOOL", 1.0f);
    SaveManager& save = CreateSaveManager();
    EXPECT_EQ(save.Get(Int::STAGE_ID, 0), 0);
    EXPECT_TRUE(save.Get(Bool::WAS_REVIEW, true));
    save.Save();
    EXPECT_EQ(StoreOf(app).GetString("STAGE_ID", ""), "4") << "and is left as it is";
}

TEST(SaveManager, ValuesSetBeforeItsCreationAreReplacedByTheStore) {
    engine::HeadlessApp app;
    StoreOf(app).SetInt("STAGE_ID", 2);
    EarlyCaller::foundEarly = false;
    app.runtime().scenes().Register("Early", [](engine::Scene& scene) {
        // The order matters. Caller comes first, so its Awake sets 9 before SaveManager loads;
        // loading then puts the stored 2 in its place.
        scene.CreateObject("Caller").AddComponent<EarlyCaller>();
        scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    });
    app.runtime().scenes().LoadScene("Early");
    ASSERT_TRUE(EarlyCaller::foundEarly) << "I() finds the component before its creation";
    EXPECT_EQ(SaveManager::I()->Get(Int::STAGE_ID, 0), 2);
}

TEST(SaveManager, ALaterCopyRemovesItselfWithoutLoading) {
    engine::HeadlessApp app;
    engine::SceneManager& scenes = app.runtime().scenes();
    auto withSaveManager = [](engine::Scene& scene) {
        scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    };
    scenes.Register("First", withSaveManager);
    scenes.Register("Second", withSaveManager);
    StoreOf(app).SetInt("STAGE_ID", 1);
    scenes.LoadScene("First");
    // A Handle, unlike a plain pointer, can be asked after the scene change whether the component
    // still exists.
    engine::Handle<SaveManager> first = SaveManager::I();
    ASSERT_TRUE(first);
    // Three values tell the outcomes apart: 1 is what the first load read, 5 is set but unsaved,
    // and 8 is in the store. Only a surviving, unreloaded first instance gives 5 at the end.
    first->Set(Int::STAGE_ID, 5);        // not saved yet
    StoreOf(app).SetInt("STAGE_ID", 8);  // what a second load would read

    engine::Scene* second = scenes.LoadScene("Second");
    // The copy's object is counted after a frame has passed, which gives its destruction time to
    // take effect.
    app.Step();
    EXPECT_EQ(second->rootCount(), 0u) << "the copy destroyed its own object";
    ASSERT_TRUE(first) << "the first instance survives the scene change";
    EXPECT_EQ(SaveManager::I(), first.Get());
    EXPECT_EQ(first->Get(Int::STAGE_ID, 0), 5) << "the tables were not reloaded";
}

TEST(SaveManager, SavesWhenDeactivatedDestroyedOrAtQuit) {
    engine::HeadlessApp app;
    engine::PreferenceStore& store = StoreOf(app);
    SaveManager& save = CreateSaveManager();
    GameObject& object = save.gameObject();

    save.Set(Int::STAGE_ID, 4);
    // No Save call appears in this test, so whatever reaches the store was written by the
    // lifecycle event just before the check.
    object.SetActive(false);
    EXPECT_EQ(store.GetInt("STAGE_ID", 0), 4) << "deactivation saves";

    save.Set(Int::STAGE_ID, 6);
    // The object is already inactive, so no second deactivation can account for the 6; destruction
    // has to save by itself. After the Step, save and object refer to something destroyed and must
    // not be used.
    GameObject::Destroy(object);
    app.Step();
    EXPECT_EQ(store.GetInt("STAGE_ID", 0), 6) << "destroying an inactive one saves too";
    EXPECT_EQ(SaveManager::I(), nullptr) << "nothing is left to find";

    SaveManager& next = CreateSaveManager();
    // Uses a key not touched earlier in the test, so the 3 can only come from the save at quit.
    next.Set(Int::UNLOCKED_STAGE, 3);
    app.Quit();
    EXPECT_EQ(store.GetInt("UNLOCKED_STAGE", 0), 3) << "quitting saves";
}
