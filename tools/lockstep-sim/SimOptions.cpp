#include "SimOptions.h"

#include "engine/platform/ArgumentValues.h"

namespace lockstep {

const char* SimOptions::Usage() {
    return "usage: lockstep-sim [--stages FILE] [--stage N] [--dt SECONDS] [--tap SECONDS]... "
           "[--until SECONDS] [--data-dir DIR] [--scene NAME] [--click NAME@SECONDS]...";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
    SimOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "lockstep-sim: " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto bad = [&](const std::string& v, const char* rule) {
            error = "lockstep-sim: " + a + " " + v + ": " + rule;
            return std::nullopt;
        };
        std::string v;
        if (a == "--stages") {
            if (!value(o.stagesFile)) return std::nullopt;
        } else if (a == "--stage") {
            if (!value(v)) return std::nullopt;
            int n;
            if (!engine::ArgumentValues::ParseInt(v, n) || n < 0)
                return bad(v, "must be a stage index (0 or more)");
            o.stage = n;
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            if (!engine::ArgumentValues::ParseNumber(v, o.dt) || o.dt <= 0 || o.dt > 1) {
                return bad(v, "must be a frame time in seconds, above 0 and at most 1");
            }
        } else if (a == "--tap") {
            if (!value(v)) return std::nullopt;
            double t;
            if (!engine::ArgumentValues::ParseNumber(v, t) || t < 0)
                return bad(v, "must be a time in seconds (0 or more)");
            o.taps.push_back(t);
        } else if (a == "--until") {
            if (!value(v)) return std::nullopt;
            if (!engine::ArgumentValues::ParseNumber(v, o.until) || o.until < 0 ||
                o.until > 86400) {
                return bad(v, "must be a time in seconds from 0 to 86400");
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) return bad(v, "must not be empty");
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--click") {
            if (!value(v)) return std::nullopt;
            Click click;
            if (!engine::ArgumentValues::ParseTimedName(v, click.name, click.time)) {
                return bad(v, "must be NAME@SECONDS");
            }
            o.clicks.push_back(click);
        } else {
            error = "lockstep-sim: unknown option " + a + "\n" + Usage();
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace lockstep
