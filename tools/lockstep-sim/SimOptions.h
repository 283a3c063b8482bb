#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ScriptOptions.h"

namespace lockstep {

/// The headless runner's command line, checked as it is read. Empty dataDir: the store lives
/// in memory only; empty scene: the game scene.
struct SimOptions : ScriptOptions {
    double dt = 1.0 / 60;
    double until = 10.0;

    /// Parses argv; on a bad argument returns nothing and sets `error` to one line naming it.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
    static const char* Usage();
};

}  // namespace lockstep
