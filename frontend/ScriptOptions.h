#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ScriptedInput.h"

namespace engine {
class OptionReader;
}

namespace lockstep {

/// The options every front end takes for scripted runs and their data: which stages, which
/// stage, taps and clicks at moments of game time, the data folder and the first scene.
struct ScriptOptions {
    struct Click {
        std::string name;
        double time;
    };

    std::string stagesFile;     // empty: the shipped stage list
    std::optional<int> stage;   // stored as the stage to play before the first scene
    std::vector<double> taps;   // taps at the middle of the screen
    std::vector<double> backs;  // back actions (Escape)
    std::string dataDir;        // empty: the front end's default
    std::string scene;          // empty: the title, or the game scene with a stage
    std::vector<Click> clicks;
    struct Scroll {
        double notches;
        double time;
    };
    std::vector<Scroll> scrolls;  // wheel turns at the middle of the screen
    bool reducedMotion = false;   // for this run only, never stored
    bool colourAid = false;       // for this run only, never stored
    struct Drop {
        std::string file;
        double time;
    };
    std::vector<Drop> drops;  // files dropped on the game, as the platform's drop brings them
    struct Pad {
        engine::PadButton button;
        double time;
    };
    std::vector<Pad> pads;  // pad buttons pressed, each for a frame

    /// Reads the reader's current option if it is one of these; false when it is not (or
    /// when its value was bad: check reader.failed()).
    bool Read(engine::OptionReader& reader);
    /// The --help lines of these options.
    static const char* Help();

    /// The taps and clicks as a schedule for the frame loop (the pad's buttons go where the
    /// front end's backend says, ScriptedInput::SetPad).
    engine::ScriptedInput Script() const;
};

}  // namespace lockstep
