#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DemoScene.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/sdl/SdlApp.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/Scenes.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace {

using lockstep::CommandLine;

void OpenPreferences(engine::Runtime& runtime, const CommandLine& options) {
    const engine::DataDirectory::Result dir =
        engine::DataDirectory::Resolve(options.dataDir, engine::DataDirectory::ProcessEnvironment);
    std::error_code failed;
    if (dir.error.empty()) std::filesystem::create_directories(dir.folder, failed);
    if (!dir.error.empty() || failed) {
        std::cerr << "lockstep: "
                  << (dir.error.empty() ? dir.folder.string() + ": " + failed.message() : dir.error)
                  << "; progress is not saved\n";
        return;
    }
    runtime.Service<engine::Preferences>().Open(dir.folder / engine::PreferenceStore::FILE_NAME,
                                                std::cerr);
}

// Frames of a fixed delta with the script's presses; ends with the screenshot, if any, or when
// the window is closed.
int RunScripted(engine::SdlApp& app, const CommandLine& options) {
    const double dt = CommandLine::SCRIPT_DELTA;
    engine::ScriptedInput script = options.Script();
    const bool screenshot = !options.screenshot.empty();
    const Uint64 start = SDL_GetPerformanceCounter();
    for (uint64_t frame = 1;; ++frame) {
        const double time = app.runtime().clock().time();
        if (screenshot && time + engine::FrameClock::TOLERANCE >= options.at) {
            return app.SaveScreenshot(options.screenshot, std::cerr) ? 0 : 1;
        }
        if (!app.PollEvents()) return 0;
        // Input for a moment goes to the first frame ending at or after it.
        const double end = static_cast<double>(frame) * dt;
        script.QueueDue(app.input(), end);
        // In step with the sound when there is some; a run to be watched keeps to the clock.
        app.PaceToAudio(dt);
        if (!screenshot) {
            const double due = static_cast<double>(frame - 1) * dt;
            const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
            if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000));
        }
        app.Step(dt);
        app.RenderAndPresent();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<CommandLine> parsed =
        CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << error << "\n";
        return 2;
    }
    const CommandLine& options = *parsed;
    if (options.help) {
        std::cout << CommandLine::Usage() << "\n" << CommandLine::Help();
        return 0;
    }
    if (options.version) {
        std::cout << "lockstep " << LOCKSTEP_VERSION << "\n";
        return 0;
    }
    const auto loaded = lockstep::StageFileLoader::LoadFile(options.StagesFile());
    if (!loaded.ok()) {
        std::cerr << loaded.error << "\n";
        return 2;
    }
    if (!options.CheckStage(loaded.stages.GetStageCount(), "lockstep", std::cerr)) return 2;

    engine::SdlApp app;
    app.runtime().messages().SetProgram("lockstep", std::cerr);
    engine::SceneManager& scenes = app.runtime().scenes();
    lockstep::RegisterGameScenes(scenes, loaded.stages);
    lockstep::DemoScene::Register(scenes);
    const std::string scene = options.scene.empty() ? lockstep::GameScene::NAME : options.scene;
    if (!scenes.IsRegistered(scene)) {
        std::cerr << "lockstep: --scene " << scene << ": no such scene\n";
        return 2;
    }

    engine::SdlApp::Options window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.audio = !options.mute;
    window.playAreaName = lockstep::GameScene::PLAY_AREA;
    window.backButtonName = lockstep::GameScene::BACK_BUTTON;
    if (!app.Open(window, std::cerr)) return 1;
    OpenPreferences(app.runtime(), options);
    if (options.stage) {
        app.runtime().Service<engine::Preferences>().store().SetInt("STAGE_ID", *options.stage);
    }
    scenes.LoadScene(scene);
    const int status = options.scripted() ? RunScripted(app, options) : (app.RunInteractive(), 0);
    app.Quit();
    return status;
}
