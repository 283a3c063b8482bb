/*
 * Turns the argument list into a checked CommandLine, or into one line of error text. Parse offers
 * each option first to the inherited ScriptOptions::Read and then to its own chain of names,
 * storing values in a local object that is returned only when everything passed. Rules that
 * involve two options wait until the loop has ended, so options may come in any order.
 */
#include "CommandLine.h"

#include "engine/platform/ArgumentValues.h"
#include "engine/platform/OptionReader.h"

namespace lockstep {

const char* CommandLine::Usage() {
    return "usage: lockstep [--help] [--version] [--data-dir DIR] [--window WxH] [--fullscreen] "
           "[--mute] [--no-ads] [--screenshot FILE --at SECONDS] [--stages FILE] [--stage N] "
           "[--tap SECONDS]... [--scene NAME] [--click NAME@SECONDS]... [--scroll N@SECONDS]... "
           "[--reduced-motion] [--colour-aid] [--pad BUTTON@SECONDS]...";
}

std::string CommandLine::Help() {
    return std::string(
               "  --help                 this text\n"
               "  --version              the program's version\n"
               "  --data-dir DIR         keep the saved progress in DIR\n"
               "  --window WxH           window size in pixels (default 540x960)\n"
               "  --fullscreen           start full screen (F11 toggles)\n"
               "  --mute                 start without sound\n"
               "  --no-ads               show no full-screen advertisements\n"
               "  --screenshot FILE      write the frame at --at SECONDS of game time as a "
               "PNG, then exit\n") +
           ScriptOptions::Help() +
           "Scripted runs (--screenshot, --stage, --tap, --click, --back, --scroll, --pad) use "
           "frames of 1/60 s.\n"
           "Keys: Space or Enter tap the middle of the screen, or press the focused button once\n"
           "the arrow keys have shown the focus; Escape is the back action (the pause screen\n"
           "while a stage waits), M mutes and unmutes, F11 full screen.\n"
           "Pads: any face button taps the play area or presses the focused button, the d-pad or\n"
           "the left stick moves the focus, Start and Back are the back action. Layouts come\n"
           "from SDL and from a gamecontrollerdb.txt in the data folder, if there is one.\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine o;
    bool atGiven = false;
    engine::OptionReader reader("lockstep", args);
    while (reader.Next()) {
        // Read returns false both for an option it doesn't know and for one with a bad value. The
        // failed() test separates the two; without it a bad --stage value would run down the chain
        // below and end in Unknown().
        if (o.Read(reader) || reader.failed()) continue;
        if (reader.Is("--help")) {
            o.help = true;
        } else if (reader.Is("--version")) {
            o.version = true;
        } else if (reader.Is("--fullscreen")) {
            o.fullscreen = true;
        } else if (reader.Is("--mute")) {
            o.mute = true;
        } else if (reader.Is("--no-ads")) {
            o.noAds = true;
        } else if (reader.Is("--window")) {
            std::string v;
            if (!reader.Text(v)) continue;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // For "540x960" x is 3, so the parts are "540" and "960". The npos test must come
            // first, because npos + 1 wraps to 0 and the second substr would then take the whole
            // text as the height.
            if (x == std::string::npos || !engine::ArgumentValues::ParseInt(v.substr(0, x), w) ||
                !engine::ArgumentValues::ParseInt(v.substr(x + 1), h) || w < MIN_WINDOW ||
                h < MIN_WINDOW || w > MAX_WINDOW || h > MAX_WINDOW) {
                reader.Fail(v, "must be WIDTHxHEIGHT in pixels, each from 64 to 16384");
                continue;
            }
            // Stored only once both numbers have passed, so the defaults are never half replaced.
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (reader.Is("--screenshot")) {
            reader.Text(o.screenshot);
        } else if (reader.Is("--at")) {
            // The flag is needed because 0 is both the default of at and a valid time.
            atGiven = reader.Number(o.at, 0, 86400, "must be a time in seconds from 0 to 86400");
        } else {
            reader.Unknown();
        }
    }
    // Comes before the pair checks, so that a bad --at value gets its own message and not
    // "--screenshot needs --at".
    if (reader.failed()) {
        error = reader.error();
        return std::nullopt;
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
