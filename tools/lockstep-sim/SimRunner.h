#pragma once

#include <ostream>

#include "SimOptions.h"

namespace lockstep {

/// Runs the game headless as the options say, printing the trace to `out`. Returns the exit
/// status: 0, or 2 for stage data or scene names that cannot be used (one line on `err`).
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace lockstep
