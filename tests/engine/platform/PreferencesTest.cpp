#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Preferences;

namespace {

fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("lockstep-prefs-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// Writes a value in its OnDestroy, as a save service does at quit.
class SavesOnQuit : public engine::Component {
  protected:
    void OnDestroy() override {
        engine::Runtime::Current().Service<Preferences>().store().SetInt("QUIT", 1);
    }
};

}  // namespace

TEST(Preferences, ChangesReachTheFileAtTheEndOfTheFrameAndAtQuit) {
    const fs::path file = FreshFolder("frame") / "prefs.txt";
    {
        engine::HeadlessApp app;
        app.OpenPreferences(file);
        auto& prefs = app.runtime().Service<Preferences>();
        GameObject::Create("Service").AddComponent<SavesOnQuit>();
        app.Step();
        EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing written";
        prefs.store().SetInt("STAGE_ID", 3);
        app.Step();
        engine::PreferenceStore reread(file, std::cerr);
        reread.Load();
        EXPECT_EQ(reread.GetInt("STAGE_ID", -1), 3);
    }  // the app quits here
    engine::PreferenceStore reread(file, std::cerr);
    reread.Load();
    EXPECT_EQ(reread.GetInt("QUIT", 0), 1) << "values written while quitting are saved";
}

TEST(Preferences, AFailingDiskIsReportedOncePerStreak) {
    const fs::path dir = FreshFolder("failing");
    const fs::path file = dir / "prefs.txt";
    fs::create_directories(dir / "prefs.txt.tmp" / "occupied");  // the temp name is taken
    std::ostringstream errors;
    engine::HeadlessApp app;
    auto& prefs = app.runtime().Service<Preferences>();
    prefs.Open(file, errors);
    errors.str("");
    prefs.store().SetInt("A", 1);
    for (int i = 0; i < 5; ++i) app.Step();
    const std::string text = errors.str();
    EXPECT_NE(text.find("could not save preferences"), std::string::npos);
    EXPECT_EQ(text.find("could not save preferences"), text.rfind("could not save preferences"));
    EXPECT_EQ(prefs.store().GetInt("A", 0), 1) << "the game goes on with its values";
}
