#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "frontend/ScriptOptions.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace engine {
class Runtime;
class SceneManager;
}  // namespace engine

namespace lockstep {

class FrontEndBackend;

/// The start-up every front end shares, so the desktop program, the headless runner and the
/// browser page differ only in their backend: the stage list, the stage to play, the first
/// scene, the scripted frames and the quit that ends them.
class GameStartup {
  public:
    /// `program` starts every message.
    GameStartup(std::string program, const ScriptOptions& options)
        : program(std::move(program)), options(options) {}

    /// Reads the stage list (--stages, else ShippedStageList), checks --stage against it,
    /// registers the game's scenes and checks --scene among all registered so far. False, with
    /// one line on `err`, when any of them cannot be used.
    bool Prepare(engine::SceneManager& scenes, std::ostream& err);
    /// Once the backend and its store are open: stores --stage as the stage to play, where the
    /// save tables will load it, and loads the first scene.
    void Begin(engine::Runtime& runtime) const;
    /// Runs the backend's frames until it ends the run, then quits: frame i ends at i × its
    /// frame delta, and each scripted press goes to the first frame that ends at or after it.
    void RunScripted(FrontEndBackend& backend) const;

    /// The stage list Prepare read.
    const StageListData& stageList() const { return stages; }
    /// The first scene's name.
    const std::string& firstScene() const { return scene; }

    /// The shipped stage list: in the data folder beside the program's own
    /// (<folder>/../share/lockstep, where both the install and the build tree put it), else
    /// assets/stages.json in the current folder (the source tree). The first that exists; the
    /// data folder's path when neither does, for the error to name.
    static std::filesystem::path ShippedStageList(const std::filesystem::path& programFolder);
    /// The folder of the running executable; empty where the platform cannot tell.
    static std::filesystem::path ProgramFolder();

  private:
    std::string program;
    const ScriptOptions& options;
    StageListData stages;
    std::string scene;
};

}  // namespace lockstep
