#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/ScriptedInput.h"

namespace engine {
class OptionReader;
}

namespace lockstep {

/// The options both front ends take for scripted runs and their data: which stages, which
/// stage, taps and clicks at moments of game time, the data folder and the first scene.
struct ScriptOptions {
    struct Click {
        std::string name;
        double time;
    };

    std::string stagesFile;    // empty: the shipped stage list
    std::optional<int> stage;  // stored as the stage to play before the first scene
    std::vector<double> taps;  // presses on the play area
    std::string dataDir;       // empty: the front end's default
    std::string scene;         // empty: the front end's default
    std::vector<Click> clicks;

    /// Reads the reader's current option if it is one of these; false when it is not (or
    /// when its value was bad: check reader.failed()).
    bool Read(engine::OptionReader& reader);

    /// The --stages file, else the shipped list: in the working directory when run from the
    /// source tree, else where this build found it.
    std::filesystem::path StagesFile() const;
    /// False, with a line on `err`, when --stage names no stage of a list of `stageCount`.
    bool CheckStage(int stageCount, const char* program, std::ostream& err) const;
    /// The taps (on the play area) and clicks as a schedule for the frame loop.
    engine::ScriptedInput Script() const;
};

}  // namespace lockstep
