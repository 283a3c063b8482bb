#include "SimRunner.h"

#include <filesystem>

#include "SimTrace.h"
#include "engine/core/FrameClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/Scenes.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace lockstep {

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    StageFileLoader::Result loaded = StageFileLoader::LoadFile(options.StagesFile());
    if (!loaded.ok()) {
        err << loaded.error << "\n";
        return 2;
    }
    const StageListData stages = std::move(loaded.stages);
    if (!options.CheckStage(stages.GetStageCount(), "lockstep-sim", err)) return 2;

    engine::HeadlessApp app(options.dt);
    app.runtime().messages().SetProgram("lockstep-sim", err);
    auto& prefs = app.runtime().Service<engine::Preferences>();
    if (!options.dataDir.empty()) {
        app.OpenPreferences(std::filesystem::path(options.dataDir) /
                            engine::PreferenceStore::FILE_NAME);
    }
    if (options.stage) prefs.store().SetInt("STAGE_ID", *options.stage);

    engine::SceneManager& scenes = app.runtime().scenes();
    RegisterGameScenes(scenes, stages);
    const std::string scene = options.scene.empty() ? GameScene::NAME : options.scene;
    if (!scenes.IsRegistered(scene)) {
        err << "lockstep-sim: --scene " << scene << ": no such scene\n";
        return 2;
    }

    SimTrace trace(out, scenes);
    scenes.LoadScene(scene);
    engine::ScriptedInput script = options.Script();
    for (uint64_t frame = 1;; ++frame) {
        // Frame i ends at i × dt.
        const double end = static_cast<double>(frame) * options.dt;
        if (end > options.until + engine::FrameClock::TOLERANCE) break;
        script.QueueDue(app.input(), end);
        app.Step();
    }
    app.Quit();
    trace.End(prefs.store());
    return 0;
}

}  // namespace lockstep
