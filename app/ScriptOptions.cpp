/*
 * Reads the options shared by the front ends and turns them into what a run needs: a stage file
 * path, a checked stage index and an input schedule. Read comes first; the const methods then work
 * on the stored fields.
 */
#include "ScriptOptions.h"

#include "engine/platform/OptionReader.h"
#include "game/Assets/GameScene.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace lockstep {

bool ScriptOptions::Read(engine::OptionReader& reader) {
    if (reader.Is("--stages")) return reader.Text(stagesFile);
    if (reader.Is("--data-dir")) return reader.Text(dataDir);
    if (reader.Is("--scene")) return reader.Text(scene);
    if (reader.Is("--stage")) {
        int n = 0;
        // Only the lower bound can be checked here, as the stage list isn't known yet; CheckStage
        // does the upper one.
        if (!reader.Int(n, 0, "must be a stage index (0 or more)")) return false;
        stage = n;
        return true;
    }
    if (reader.Is("--tap")) {
        double t = 0;
        if (!reader.Number(t, 0, 1e9, "must be a time in seconds (0 or more)")) return false;
        taps.push_back(t);
        return true;
    }
    if (reader.Is("--click")) {
        Click click;
        if (!reader.TimedName(click.name, click.time)) return false;
        clicks.push_back(click);
        return true;
    }
    return false;
}

std::filesystem::path ScriptOptions::StagesFile() const {
    if (!stagesFile.empty()) return stagesFile;
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing; it then counts as not found.
    if (std::filesystem::exists(StageFileLoader::DEFAULT_FILE, ec))
        return StageFileLoader::DEFAULT_FILE;
    return std::filesystem::path(LOCKSTEP_SOURCE_DIR) / StageFileLoader::DEFAULT_FILE;
}

bool ScriptOptions::CheckStage(int stageCount, const char* program, std::ostream& err) const {
    // No --stage always passes. With 12 stages, 11 passes and 12 is refused.
    if (!stage || *stage < stageCount) return true;
    err << program << ": --stage " << *stage << ": the stage list has " << stageCount
        << " stages (0 to " << stageCount - 1 << ")\n";
    return false;
}

engine::ScriptedInput ScriptOptions::Script() const {
    engine::ScriptedInput script;
    // Presses and clicks go in separately, each in command-line order, not merged by time.
    for (double t : taps) script.AddPress(t, GameScene::PLAY_AREA);
    for (const Click& click : clicks) script.AddClick(click.time, click.name);
    return script;
}

}  // namespace lockstep
