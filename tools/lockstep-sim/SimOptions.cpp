/*
 * Turns the command line into one SimOptions value or a single line of error text. Parse offers
 * each argument first to the inherited Read, then to the options handled here, while the reader
 * carries any failure. Rules that join several options are checked once the loop has ended, so the
 * order of the arguments makes no difference to them. Usage and Help return text and leave the
 * printing to the caller.
 */
#include "SimOptions.h"

#include "engine/platform/OptionReader.h"

namespace lockstep {

const char* SimOptions::Usage() {
    return "usage: lockstep-sim [--help] [--stages FILE] [--stage N] [--dt SECONDS] "
           "[--tap SECONDS]... [--until SECONDS] [--data-dir DIR] [--scene NAME] "
           "[--click NAME@SECONDS]... [--scroll N@SECONDS]... [--pad BUTTON@SECONDS]... "
           "[--ad-fill auto|never|fail|manual] [--soak MINUTES] [--links] [--reduced-motion] "
           "[--colour-aid]";
}

std::string SimOptions::Help() {
    return std::string("  --help                 this text\n") + ScriptOptions::Help() +
           "  --dt SECONDS           the frame time, from 0.0001 to 0.5 (default 1/60)\n"
           "  --until SECONDS        the game time the run ends at, up to 86400 (default 10)\n"
           "  --data-dir DIR         keep the saved progress in DIR (default: in memory only)\n"
           "  --ad-fill MODE         advertisements: auto (load in 0.5 s, close 1 s after "
           "showing), never (never load), fail (every load fails), manual (as auto, closed by "
           "clicking AdCloseButton); default auto\n"
           "  --soak MINUTES         play round and round from --stage to the last stage "
           "for that much game time, up to 1440, printing what is alive each minute; "
           "taps, clicks, back actions, scrolls, pad buttons, --until and --ad-fill are the soak's "
           "own\n"
           "  --links                also print a line for every link the game opens\n"
           "Prints one JSON object per line; bad arguments or stage data: one line on standard "
           "error, exit status 2.\n";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
    SimOptions o;
    bool untilGiven = false;
    bool fillGiven = false;
    engine::OptionReader reader("lockstep-sim", args);
    while (reader.Next()) {
        // A true result from Read means the argument is used up. A failure skips the chain below
        // as well, so a shared option with a bad value is not reported as unknown too.
        if (o.Read(reader) || reader.failed()) continue;
        if (reader.Is("--help")) {
            // Parsing goes on after --help, so a bad argument later on the line still makes the
            // whole parse fail.
            o.help = true;
        } else if (reader.Is("--links")) {
            o.links = true;
        } else if (reader.Is("--dt")) {
            reader.Number(o.dt, MIN_DT, MAX_DT, "must be a frame time in seconds, 0.0001 to 0.5");
        } else if (reader.Is("--ad-fill")) {
            std::string mode;
            if (!reader.Text(mode)) continue;
            // Set for auto too, although that equals the default: the soak check below goes by
            // whether the option was given, not by its value.
            fillGiven = true;
            if (mode == "auto") {
                o.adFill = AdFill::Auto;
            } else if (mode == "never") {
                o.adFill = AdFill::Never;
            } else if (mode == "fail") {
                o.adFill = AdFill::Fail;
            } else if (mode == "manual") {
                o.adFill = AdFill::Manual;
            } else {
                reader.Fail(mode, "must be auto, never, fail or manual");
            }
        } else if (reader.Is("--until")) {
            reader.Number(o.until, 0, 86400, "must be a time in seconds from 0 to 86400");
            untilGiven = true;
        } else if (reader.Is("--soak")) {
            // Only an accepted value replaces until. 1440 minutes become 86400 s, the same ceiling
            // as --until, and the smallest value, 1/60 of a minute, becomes 1 s.
            if (reader.Number(o.soakMinutes, 1.0 / 60, 1440,
                              "must be minutes of game time, from 1/60 to 1440")) {
                o.until = o.soakMinutes * 60;
            }
        } else {
            reader.Unknown();
        }
    }
    if (reader.failed()) {
        error = reader.error();
        return std::nullopt;
    }
    // The soak plays stages: without a scene it starts in the game, as it always has.
    if (o.soakMinutes > 0 && o.scene.empty()) o.scene = "Game";
    // These lists are filled by the inherited Read; one entry in any of them makes the run
    // scripted.
    const bool scripted = !o.taps.empty() || !o.clicks.empty() || !o.backs.empty() ||
                          !o.scrolls.empty() || !o.pads.empty();
    // Checked after the loop so that "--until 5 --soak 2" and "--soak 2 --until 5" are both
    // refused. Without it the later of the two would silently set the end time.
    if (o.soakMinutes > 0 && (scripted || untilGiven || fillGiven)) {
        error =
            "lockstep-sim: --soak plays by itself: it takes no --tap, --click, --back, "
            "--scroll, --pad, --until or --ad-fill";
        return std::nullopt;
    }
    return o;
}

}  // namespace lockstep
