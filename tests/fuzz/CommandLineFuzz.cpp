// Any argument list (NUL-separated) given to each of the three programs' parsers: either
// options within their documented ranges, or one short line naming the program. Parsing only:
// nothing is run and no file is opened.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FuzzCheck.h"
#include "SimOptions.h"
#include "StageCheckCommand.h"

using lockstep::fuzz::Require;

namespace {

// More than any real command line needs, few enough that an input stays quick to parse.
constexpr size_t MAX_ARGS = 64;

std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    if (size > 0) args.emplace_back();
    for (size_t i = 0; i < size && args.size() <= MAX_ARGS; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    if (args.size() > MAX_ARGS) args.resize(MAX_ARGS);
    return args;
}

void RequireScript(const lockstep::ScriptOptions& o) {
    Require(!o.stage || *o.stage >= 0, "a negative stage");
    for (double t : o.taps) Require(t >= 0 && t <= 1e9, "a tap outside time");
    for (double t : o.backs) Require(t >= 0 && t <= 1e9, "a back action outside time");
    for (const auto& click : o.clicks) {
        Require(!click.name.empty() && click.time >= 0, "a click without a name or a time");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = Arguments(data, size);
    std::string error;

    if (const auto desktop = lockstep::CommandLine::Parse(args, error)) {
        using lockstep::CommandLine;
        Require(desktop->windowWidth >= CommandLine::MIN_WINDOW &&
                    desktop->windowWidth <= CommandLine::MAX_WINDOW &&
                    desktop->windowHeight >= CommandLine::MIN_WINDOW &&
                    desktop->windowHeight <= CommandLine::MAX_WINDOW,
                "a window size outside the limits");
        RequireScript(*desktop);
    } else {
        lockstep::fuzz::RequireOneMessage(error, "lockstep: ");
    }

    error.clear();
    if (const auto sim = lockstep::SimOptions::Parse(args, error)) {
        using lockstep::SimOptions;
        Require(sim->dt >= SimOptions::MIN_DT && sim->dt <= SimOptions::MAX_DT,
                "a frame time outside the limits");
        Require(sim->until >= 0 && sim->until <= 86400, "a run length outside the limits");
        RequireScript(*sim);
    } else {
        lockstep::fuzz::RequireOneMessage(error, "lockstep-sim: ");
    }

    error.clear();
    if (const auto check = lockstep::StageCheckCommand::Parse(args, error)) {
        Require(check->help || !check->file.empty(), "a stage check without a file");
    } else {
        lockstep::fuzz::RequireOneMessage(error, "stagecheck: ");
    }
    return 0;
}
