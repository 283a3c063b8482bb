/*
 * Takes a run from its options to its first scene, and can then drive it frame by frame from a
 * script. Prepare loads and checks the stage lists and picks the scene, reporting failures before
 * anything is handed to the runtime. Begin passes on what Prepare stored, so it must follow a
 * successful Prepare.
 */
#include "frontend/GameStartup.h"

#include <algorithm>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "frontend/FrontEndBackend.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/Scenes.h"
#include "game/Assets/TitleScene.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/Settings/SettingOverrides.h"
#include "game/Common/StageLists/StageLists.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace lockstep {

namespace fs = std::filesystem;

bool GameStartup::Prepare(engine::SceneManager& scenes, std::ostream& err) {
    // The given file either stands in for the shipped list or, further down, is loaded beside it
    // as a custom list.
    const bool replaced = stagesFile == StagesFile::REPLACES_SHIPPED && !options.stagesFile.empty();
    const fs::path file =
        replaced ? fs::path(options.stagesFile) : ShippedStageList(ProgramFolder());
    StageFileLoader::Result loaded = StageFileLoader::LoadFile(file);
    if (!loaded.ok()) {
        err << loaded.error << "\n";
        return false;
    }
    stages = std::move(loaded.stages);
    shippedText = std::move(loaded.text);
    if (!replaced && !options.stagesFile.empty()) {
        custom = StageFileLoader::LoadFile(options.stagesFile);
        if (!custom->ok()) {
            err << custom->error << "\n";
            return false;
        }
    }
    // The stage is checked against the list that will be played, the custom one if present: with
    // 12 stages, 11 passes and 12 is refused.
    const int count = (custom ? custom->stages : stages).GetStageCount();
    if (options.stage && *options.stage >= count) {
        err << program << ": --stage " << *options.stage << ": the stage list has " << count
            << " stages (0 to " << count - 1 << ")\n";
        return false;
    }
    RegisterGameScenes(scenes);
    // A stage to play goes straight into it; otherwise the game opens on its title.
    if (!options.scene.empty()) {
        // A named scene wins over the one a stage would choose, though Begin still stores that
        // stage.
        scene = options.scene;
    } else {
        scene = options.stage ? GameScene::NAME : TitleScene::NAME;
    }
    // Must come after RegisterGameScenes, or the game's own scenes would be unknown.
    if (!scenes.IsRegistered(scene)) {
        err << program << ": --scene " << scene << ": no such scene\n";
        return false;
    }
    return true;
}

void GameStartup::Begin(engine::Runtime& runtime) {
    StageLists& lists = runtime.Service<StageLists>();
    lists.SetShipped(stages, shippedText);
    if (custom) {
        // Before the first save tables load: they take the custom list's progress.
        const std::string name = fs::path(options.stagesFile).filename().string();
        lists.PlayCustom(name, std::move(custom->stages), custom->text);
        // The stages were moved out above, so the emptied list is dropped; a second Begin would
        // not play it again.
        custom.reset();
    }
    if (options.stage) {
        runtime.Service<engine::Preferences>().store().SetInt(
            SaveManager::StoreKey(SaveManager::SaveKeyInt::STAGE_ID), *options.stage);
    }
    SettingOverrides& overrides = runtime.Service<SettingOverrides>();
    overrides.reducedMotion = options.reducedMotion;
    overrides.colourAid = options.colourAid;
    // Loaded last, so the scene starts with the lists, stage and overrides in place.
    runtime.scenes().LoadScene(scene);
}

// Input and drops due by a frame's end are queued before its Step, so that frame can act on them.
// The loop ends only when BeforeFrame returns false, and Quit then runs once.
void GameStartup::RunScripted(FrontEndBackend& backend) const {
    engine::ScriptedInput script = options.Script();
    if (!options.pads.empty()) script.SetPad(backend.pad());
    std::vector<ScriptOptions::Drop> drops = options.drops;
    // `nextDrop` only moves forward, so drops must be in time order; the stable sort keeps those
    // of equal time in the order given.
    std::stable_sort(drops.begin(), drops.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    size_t nextDrop = 0;
    for (uint64_t frame = 1;; ++frame) {
        // Multiplied from the frame number, not summed, so rounding errors do not build up over a
        // long run.
        const double end = static_cast<double>(frame) * backend.frameDelta();
        if (!backend.BeforeFrame(end)) break;
        script.QueueDue(backend.input(), end);
        while (nextDrop < drops.size() &&
               drops[nextDrop].time <= end + engine::FrameClock::TOLERANCE) {
            backend.DropFile(drops[nextDrop++].file, StageFileLoader::MAX_FILE_BYTES);
        }
        backend.Step();
    }
    backend.Quit();
}

// Looks beside the program first: from /usr/bin that is /usr/share/lockstep. The default path
// comes next, and if neither exists a path is still returned, leaving the load to report the
// failure.
fs::path GameStartup::ShippedStageList(const fs::path& programFolder) {
    const fs::path shipped = StageFileLoader::DEFAULT_FILE;
    const fs::path installed = programFolder.empty() ? fs::path()
                                                     : programFolder.parent_path() / "share" /
                                                           "lockstep" / shipped.filename();
    // With an error code, `exists` does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (!installed.empty() && fs::exists(installed, ec)) return installed;
    if (fs::exists(shipped, ec) || installed.empty()) return shipped;
    return installed;
}

fs::path GameStartup::ProgramFolder() {
    std::error_code ec;
    // This link is Linux's path to the running executable; where it cannot be read the folder is
    // empty, and ShippedStageList falls back to the default path.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

}  // namespace lockstep
