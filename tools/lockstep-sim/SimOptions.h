#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/ScriptOptions.h"

namespace lockstep {

/// The headless runner's command line, checked as it is read. Empty dataDir: the store lives
/// in memory only; empty scene: the title, or the game
/// scene with --stage.
struct SimOptions : ScriptOptions {
    /// How advertisements behave: auto loads each one 0.5 s after its request and closes it
    /// 1.0 s after it shows; never leaves every load pending; fail fails every load; manual
    /// loads as auto but leaves the advertisement up until AdCloseButton is clicked.
    enum class AdFill { Auto, Never, Fail, Manual };

    bool help = false;
    /// Print a "link" line for every address the game asks to open (off by default).
    bool links = false;
    AdFill adFill = AdFill::Auto;
    double dt = 1.0 / 60;
    double until = 10.0;
    /// Minutes of game time to soak for (0: no soak): the game played round and round by
    /// SoakPlayer from --stage to the last stage, with what is alive printed each minute.
    double soakMinutes = 0;

    /// The frame times --dt accepts. Above half a second the clock, which fires at most one
    /// tick per frame, would fall behind its 0.5 s ticks; below a tenth of a millisecond a day
    /// of game time takes most of an hour to run and resolves nothing finer a player can do.
    static constexpr double MIN_DT = 1e-4;
    static constexpr double MAX_DT = 0.5;

    /// Parses argv; on a bad argument returns nothing and sets `error` to one line naming it.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
    /// The one-line usage.
    static const char* Usage();
    /// What --help prints after the usage line.
    static std::string Help();
};

}  // namespace lockstep
