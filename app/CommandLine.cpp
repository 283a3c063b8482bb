#include "CommandLine.h"

#include "engine/platform/ArgumentValues.h"

namespace lockstep {

const char* CommandLine::Usage() {
    return "usage: lockstep [--help] [--version] [--data-dir DIR] [--window WxH] [--fullscreen] "
           "[--mute] [--screenshot FILE --at SECONDS] [--stages FILE] [--stage N] "
           "[--tap SECONDS]... [--scene NAME] [--click NAME@SECONDS]...";
}

const char* CommandLine::Help() {
    return "  --help                 this text\n"
           "  --version              the program's version\n"
           "  --data-dir DIR         keep the saved progress in DIR\n"
           "  --window WxH           window size in pixels (default 540x960)\n"
           "  --fullscreen           start full screen (F11 toggles)\n"
           "  --mute                 start without sound\n"
           "  --screenshot FILE      write the frame at --at SECONDS of game time as a PNG, then "
           "exit\n"
           "  --stages FILE          the stage list (default assets/stages.json)\n"
           "  --stage N              play stage N (from 0)\n"
           "  --tap SECONDS          press the play area at that game time (repeatable)\n"
           "  --scene NAME           the first scene (default Game)\n"
           "  --click NAME@SECONDS   press and release the element NAME at that time "
           "(repeatable)\n"
           "Scripted runs (--screenshot, --stage, --tap, --click) use frames of 1/60 s.\n"
           "Keys: Space or Enter press the play area, Escape the back button, F11 full screen.\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine o;
    bool atGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "lockstep: " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto bad = [&](const std::string& v, const char* rule) {
            error = "lockstep: " + a + " " + v + ": " + rule;
            return std::nullopt;
        };
        std::string v;
        if (a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) return bad(v, "must not be empty");
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !engine::ArgumentValues::ParseInt(v.substr(0, x), w) ||
                !engine::ArgumentValues::ParseInt(v.substr(x + 1), h) || w < MIN_WINDOW ||
                h < MIN_WINDOW || w > MAX_WINDOW || h > MAX_WINDOW) {
                return bad(v, "must be WIDTHxHEIGHT in pixels, each from 64 to 16384");
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) return bad(v, "must not be empty");
        } else if (a == "--at") {
            if (!value(v)) return std::nullopt;
            if (!engine::ArgumentValues::ParseNumber(v, o.at) || o.at < 0 || o.at > 86400) {
                return bad(v, "must be a time in seconds from 0 to 86400");
            }
            atGiven = true;
        } else if (a == "--stages") {
            if (!value(o.stagesFile)) return std::nullopt;
            if (o.stagesFile.empty()) return bad(v, "must not be empty");
        } else if (a == "--stage") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            if (!engine::ArgumentValues::ParseInt(v, n) || n < 0)
                return bad(v, "must be a stage index (0 or more)");
            o.stage = n;
        } else if (a == "--tap") {
            if (!value(v)) return std::nullopt;
            double t = 0;
            if (!engine::ArgumentValues::ParseNumber(v, t) || t < 0)
                return bad(v, "must be a time in seconds (0 or more)");
            o.taps.push_back(t);
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene.empty()) return bad(v, "must not be empty");
        } else if (a == "--click") {
            if (!value(v)) return std::nullopt;
            Click click;
            if (!engine::ArgumentValues::ParseTimedName(v, click.name, click.time)) {
                return bad(v, "must be NAME@SECONDS");
            }
            o.clicks.push_back(click);
        } else {
            error = "lockstep: unknown option " + a + "\n" + Usage();
            return std::nullopt;
        }
    }
    if (atGiven && o.screenshot.empty()) {
        error = "lockstep: --at needs --screenshot FILE";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && !atGiven) {
        error = "lockstep: --screenshot needs --at SECONDS";
        return std::nullopt;
    }
    return o;
}

}  // namespace lockstep
