#include "SimOptions.h"

#include "engine/platform/OptionReader.h"

namespace lockstep {

const char* SimOptions::Usage() {
    return "usage: lockstep-sim [--stages FILE] [--stage N] [--dt SECONDS] [--tap SECONDS]... "
           "[--until SECONDS] [--data-dir DIR] [--scene NAME] [--click NAME@SECONDS]...";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
    SimOptions o;
    engine::OptionReader reader("lockstep-sim", args);
    while (reader.Next()) {
        if (o.Read(reader) || reader.failed()) continue;
        if (reader.Is("--dt")) {
            reader.Number(o.dt, 1e-6, 1, "must be a frame time in seconds, above 0 and at most 1");
        } else if (reader.Is("--until")) {
            reader.Number(o.until, 0, 86400, "must be a time in seconds from 0 to 86400");
        } else {
            reader.Unknown(Usage());
        }
    }
    if (reader.failed()) {
        error = reader.error();
        return std::nullopt;
    }
    return o;
}

}  // namespace lockstep
