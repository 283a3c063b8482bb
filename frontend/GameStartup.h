#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "frontend/ScriptOptions.h"
#include "game/Game/Stage/Data/StageFileLoader.h"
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
    /// What --stages names: the list played instead of the shipped one (tools, whose lines
    /// keep the shipped list's store keys), or a custom list played beside it (the desktop
    /// program: its progress kept apart, the shipped list a button away).
    enum class StagesFile { REPLACES_SHIPPED, BESIDE_SHIPPED };

    /// `program` starts every message.
    GameStartup(std::string program, const ScriptOptions& options,
                StagesFile stagesFile = StagesFile::REPLACES_SHIPPED)
        : program(std::move(program)), options(options), stagesFile(stagesFile) {}

    /// Reads the stage lists (ShippedStageList and --stages as `stagesFile` says), checks
    /// --stage against the one to play, registers the game's scenes and checks --scene among
    /// all registered so far. False, with one line on `err`, when any of them cannot be used.
    bool Prepare(engine::SceneManager& scenes, std::ostream& err);
    /// Once the backend and its store are open: hands the lists to the runtime's StageLists,
    /// stores --stage as the stage to play, where the save tables will load it, and loads the
    /// first scene.
    void Begin(engine::Runtime& runtime);
    /// Runs the backend's frames until it ends the run, then quits: frame i ends at i × its
    /// frame delta, and each scripted press and drop goes to the first frame that ends at or
    /// after it.
    void RunScripted(FrontEndBackend& backend) const;

    /// The shipped stage list Prepare read (the --stages file where it replaces it).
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
    StagesFile stagesFile;
    StageListData stages;
    /// The shipped list's file as read.
    std::string shippedText;
    /// The --stages file beside the shipped list, until Begin plays it.
    std::optional<StageFileLoader::Result> custom;
    std::string scene;
};

}  // namespace lockstep
