/*
 * Starts the desktop program: parses the arguments, prepares the scenes, opens the window and the
 * saved data, then runs interactively or from a script. The order matters, since each stage relies
 * on the one before and a failure ends the program at once. The exit status is 2 when the command
 * line or the start fails, 1 when a scripted screenshot can't be written, and 0 otherwise.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DemoScene.h"
#include "WindowBackend.h"
#include "engine/ads/AdService.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/file/PreferenceFile.h"
#include "engine/platform/sdl/SdlApp.h"
#include "frontend/GameStartup.h"
#include "game/Assets/SoundClips.h"
#include "game/Common/Ad/AdmobManager.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace {

using lockstep::CommandLine;

// The data folder: the store, and the pads' layouts a player may add.
void OpenPreferences(engine::SdlApp& app, const CommandLine& options) {
    engine::Runtime& runtime = app.runtime();
    const engine::DataDirectory::Result dir = engine::DataDirectory::Resolve(
        options.dataDir, "lockstep", engine::DataDirectory::ProcessEnvironment);
    // With an error_code, create_directories reports failure without throwing, and a folder that
    // already exists is no failure. It is skipped when Resolve gave an error, so the message below
    // has exactly one cause to name.
    std::error_code failed;
    if (dir.error.empty()) std::filesystem::create_directories(dir.folder, failed);
    if (!dir.error.empty() || failed) {
        std::cerr << "lockstep: "
                  << (dir.error.empty() ? dir.folder.string() + ": " + failed.message() : dir.error)
                  << "; progress is not saved\n";
        // Not fatal: the game goes on, with neither the preference file opened nor pad mappings
        // added.
        return;
    }
    runtime.Service<engine::Preferences>().Open(
        std::make_unique<engine::PreferenceFile>(dir.folder / engine::PreferenceFile::FILE_NAME),
        {"lockstep", "lockstep-prefs"}, std::cerr);
    app.AddControllerMappings(dir.folder / "gamecontrollerdb.txt", std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<CommandLine> parsed =
        CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    // Comes before the help test, so "--help --at 5" prints the error about --screenshot and
    // returns 2.
    if (!parsed) {
        std::cerr << error << "\n";
        return 2;
    }
    const CommandLine& options = *parsed;
    // Help and version return before the startup and app objects exist, so they need no display.
    if (options.help) {
        std::cout << CommandLine::Usage() << "\n" << CommandLine::Help();
        return 0;
    }
    if (options.version) {
        std::cout << "lockstep " << LOCKSTEP_VERSION << "\n";
        return 0;
    }
    // Outlives the scenes it registers. A --stages file is a custom list beside the shipped one.
    lockstep::GameStartup startup("lockstep", options,
                                  lockstep::GameStartup::StagesFile::BESIDE_SHIPPED);
    engine::SdlApp app;
    app.runtime().messages().SetProgram("lockstep", std::cerr);
    engine::SceneManager& scenes = app.runtime().scenes();
    lockstep::DemoScene::Register(scenes);
    // Runs before Open, so a failure here ends the program without a window having appeared.
    if (!startup.Prepare(scenes, std::cerr)) return 2;

    engine::SdlApp::Options window;
    window.title = "Lockstep";
    window.messagePrefix = "lockstep";
    window.screenshot = options.screenshot;
    window.screenshotOption = "--screenshot";
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.audio = !options.mute;
    window.prepareSound = lockstep::SoundClips::Prepare;
    window.maxDropBytes = lockstep::StageFileLoader::MAX_FILE_BYTES;
    if (std::getenv("LOCKSTEP_REPORT_FIRST_FRAME")) window.firstFrameReport = &std::cerr;
    // No display, no GL context or a screenshot that cannot be written: nothing to play on.
    if (!app.Open(window, std::cerr)) return 2;
    // Before Begin, so that the saved data is open by the time the game starts.
    OpenPreferences(app, options);
    // A player is there to close advertisements.
    app.runtime().Service<engine::AdService>().settings().autoCloseAfter = -1;
    startup.Begin(app.runtime());
    // Before the first frame, in which the ads service requests its first interstitial.
    if (options.noAds && lockstep::AdmobManager::I) {
        lockstep::AdmobManager::I->androidInterstitial.clear();
    }
    // The interactive loop is followed by an explicit Quit here; a scripted run gets Quit through
    // the backend it is given.
    if (!options.scripted()) {
        app.RunInteractive();
        app.Quit();
        return 0;
    }
    lockstep::WindowBackend backend(app, CommandLine::SCRIPT_DELTA, options.screenshot, options.at,
                                    std::cerr);
    startup.RunScripted(backend);
    return backend.status();
}
