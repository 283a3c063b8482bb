#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lockstep {

/// The headless runner's command line, checked as it is read.
struct SimOptions {
    struct Click {
        std::string name;
        double time;
    };

    std::string stagesFile;    // empty: the shipped stage list
    std::optional<int> stage;  // stored as the stage to play before the first scene
    double dt = 1.0 / 60;
    std::vector<double> taps;  // presses on the play area
    double until = 10.0;
    std::string dataDir;  // empty: the store lives in memory only
    std::string scene = "Game";
    std::vector<Click> clicks;

    /// Parses argv; on a bad argument returns nothing and sets `error` to one line naming it.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
    static const char* Usage();
};

}  // namespace lockstep
