#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/ScriptOptions.h"

namespace lockstep {

/// The desktop program's command line, checked as it is read. Empty dataDir: the platform's
/// data directory; empty scene: the game scene.
struct CommandLine : ScriptOptions {
    bool help = false;
    bool version = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    bool mute = false;
    bool noAds = false;      // the interstitial switched off
    std::string screenshot;  // empty: none
    double at = 0;

    /// Scripted runs (a screenshot, taps, clicks, back actions, pad buttons or a stage) run
    /// frames of
    /// SCRIPT_DELTA.
    static constexpr double SCRIPT_DELTA = 1.0 / 60;
    static constexpr int MIN_WINDOW = 64;
    static constexpr int MAX_WINDOW = 16384;

    bool scripted() const {
        return !screenshot.empty() || !taps.empty() || !clicks.empty() || !backs.empty() ||
               !drops.empty() || !pads.empty() || stage.has_value();
    }

    /// Parses the arguments after the program name; on a bad one returns nothing and sets
    /// `error` to one line naming it and the rule.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    /// The one-line usage.
    static const char* Usage();
    /// What --help prints after the usage line.
    static std::string Help();
};

}  // namespace lockstep
