#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimRunner.h"

/// One run of the runner: its exit status and what it printed.
struct SimResult {
    int status;
    std::string out;
    std::string err;
};

/// Runs the runner on these arguments, as its command line would.
inline SimResult Sim(std::vector<std::string> args) {
    std::string error;
    auto options = lockstep::SimOptions::Parse(args, error);
    EXPECT_TRUE(options) << error;
    if (!options) return {2, "", error};
    std::ostringstream out, err;
    const int status = lockstep::RunSim(*options, out, err);
    return {status, out.str(), err.str()};
}
