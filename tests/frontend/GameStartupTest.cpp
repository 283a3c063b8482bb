#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "frontend/GameStartup.h"
#include "game/Common/Settings/PlayerSettings.h"

namespace fs = std::filesystem;
using lockstep::GameStartup;

namespace {

/// A folder laid out as an install: <root>/bin for the programs, <root>/share/lockstep for the
/// data; and a working folder with an assets/stages.json of its own.
class StageListLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: ctest runs the cases of this fixture side by side.
        root = fs::temp_directory_path() /
               (std::string("lockstep-startup-lookup-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "work" / "assets");
        std::ofstream(root / "work" / "assets" / "stages.json") << "{}";
        previous = fs::current_path();
        fs::current_path(root / "work");
    }
    void TearDown() override { fs::current_path(previous); }

    void Install() {
        fs::create_directories(root / "share" / "lockstep");
        std::ofstream(root / "share" / "lockstep" / "stages.json") << "{}";
    }

    fs::path root;
    fs::path previous;
};

}  // namespace

TEST_F(StageListLookup, TheDataFolderBesideTheProgramComesFirst) {
    Install();
    EXPECT_EQ(GameStartup::ShippedStageList(root / "bin"),
              root / "share" / "lockstep" / "stages.json");
}

TEST_F(StageListLookup, ThenTheCurrentFolder) {
    EXPECT_EQ(GameStartup::ShippedStageList(root / "bin"), "assets/stages.json");
    EXPECT_EQ(GameStartup::ShippedStageList(fs::path()), "assets/stages.json")
        << "a platform that cannot tell where the program is";
}

TEST_F(StageListLookup, WithNeitherTheErrorNamesTheDataFolder) {
    fs::remove_all(root / "work" / "assets");
    EXPECT_EQ(GameStartup::ShippedStageList(root / "bin"),
              root / "share" / "lockstep" / "stages.json");
}

// The build puts the shipped list beside its programs as an install does, so a program of the
// build tree runs from any folder with no path compiled in.
TEST_F(StageListLookup, AProgramOfTheBuildTreeFindsTheShippedListFromAnyFolder) {
    fs::remove_all(root / "work" / "assets");
    lockstep::ScriptOptions options;
    GameStartup startup("prog", options);
    engine::HeadlessApp app;
    std::ostringstream err;
    EXPECT_TRUE(startup.Prepare(app.runtime().scenes(), err)) << err.str();
}

TEST(GameStartupScene, TheGameOpensOnTheTitleUnlessAStageOrASceneIsAsked) {
    struct Case {
        std::optional<int> stage;
        std::string scene;
        const char* first;
    };
    const Case cases[] = {
        {std::nullopt, "", "Title"},        {0, "", "Game"},         {2, "", "Game"},
        {std::nullopt, "Select", "Select"}, {1, "Thanks", "Thanks"},  // --scene still chooses; the
                                                                      // stage is only stored
    };
    for (const Case& c : cases) {
        lockstep::ScriptOptions options;
        options.stagesFile = LOCKSTEP_SOURCE_DIR "/assets/stages.json";
        options.stage = c.stage;
        options.scene = c.scene;
        GameStartup startup("prog", options);
        engine::HeadlessApp app;
        std::ostringstream err;
        ASSERT_TRUE(startup.Prepare(app.runtime().scenes(), err)) << err.str();
        EXPECT_EQ(startup.firstScene(), c.first) << c.scene << " " << c.stage.value_or(-1);
    }
}

// The per-run display options reach the game before its first scene builds, and stay out of
// the store: the next run without them starts from the player's own choice again.
TEST(GameStartupScene, TheDisplayOptionsTurnTheSettingsOnForThisRunOnly) {
    struct Case {
        bool reducedMotion, colourAid;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        lockstep::ScriptOptions options;
        options.stagesFile = LOCKSTEP_SOURCE_DIR "/assets/stages.json";
        options.reducedMotion = c.reducedMotion;
        options.colourAid = c.colourAid;
        GameStartup startup("prog", options);
        engine::HeadlessApp app;
        std::ostringstream err;
        ASSERT_TRUE(startup.Prepare(app.runtime().scenes(), err)) << err.str();
        startup.Begin(app.runtime());
        app.Step();
        EXPECT_EQ(lockstep::PlayerSettings::ReducedMotionOn(), c.reducedMotion);
        EXPECT_EQ(lockstep::PlayerSettings::ColourAidOn(), c.colourAid);
        const engine::PreferenceStore& store = app.runtime().Service<engine::Preferences>().store();
        EXPECT_FALSE(store.HasKey("REDUCED_MOTION_BOOL"));
        EXPECT_FALSE(store.HasKey("COLOUR_AID_BOOL"));
    }
}
