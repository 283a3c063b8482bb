/*
 * Turns command-line options into stored fields, and the input ones among them into a timed
 * schedule. Read handles the one option the reader stands on, so it has to be called once per
 * option; repeatable options add to a list. Script then copies those lists into an
 * engine::ScriptedInput. Dropped files are not part of that schedule and stay in `drops` for the
 * caller.
 */
#include "frontend/ScriptOptions.h"

#include "engine/platform/ArgumentValues.h"
#include "engine/platform/OptionReader.h"

namespace lockstep {

// The numbered and timed options are parsed into a local first, so a bad value leaves the field or
// list as it was. A second --stage replaces the first, while a second --tap adds another tap.
bool ScriptOptions::Read(engine::OptionReader& reader) {
    if (reader.Is("--stages")) return reader.Text(stagesFile);
    if (reader.Is("--data-dir")) return reader.Text(dataDir);
    if (reader.Is("--scene")) return reader.Text(scene);
    if (reader.Is("--reduced-motion")) {
        reducedMotion = true;
        return true;
    }
    if (reader.Is("--colour-aid")) {
        colourAid = true;
        return true;
    }
    if (reader.Is("--stage")) {
        int n = 0;
        if (!reader.Int(n, 0, "must be a stage index (0 or more)")) return false;
        // Stored in an optional, so stage 0 stays distinct from no --stage at all.
        stage = n;
        return true;
    }
    if (reader.Is("--tap")) {
        double t = 0;
        if (!reader.Number(t, 0, 1e9, "must be a time in seconds (0 or more)")) return false;
        taps.push_back(t);
        return true;
    }
    if (reader.Is("--back")) {
        double t = 0;
        if (!reader.Number(t, 0, 1e9, "must be a time in seconds (0 or more)")) return false;
        backs.push_back(t);
        return true;
    }
    if (reader.Is("--click")) {
        Click click;
        if (!reader.TimedName(click.name, click.time)) return false;
        clicks.push_back(click);
        return true;
    }
    if (reader.Is("--drop")) {
        Drop drop;
        if (!reader.TimedName(drop.file, drop.time)) return false;
        drops.push_back(drop);
        return true;
    }
    if (reader.Is("--scroll")) {
        Scroll scroll{};
        if (!reader.TimedNumber(scroll.notches, scroll.time)) return false;
        scrolls.push_back(scroll);
        return true;
    }
    if (reader.Is("--pad")) {
        std::string text, name;
        Pad pad{};
        if (!reader.Text(text, true)) return false;
        // Stays empty both when the text does not split into a name and a time and when the name
        // is no known button, so one message covers both: jump@2 splits well but names no button.
        std::optional<engine::PadButton> button;
        if (engine::ArgumentValues::ParseTimedName(text, name, pad.time)) {
            button = engine::PadInput::ButtonNamed(name);
        }
        if (!button) {
            return reader.Fail(text,
                               "must be BUTTON@SECONDS, BUTTON one of a, b, x, y, start, back, up, "
                               "down, left, right");
        }
        pad.button = *button;
        pads.push_back(pad);
        return true;
    }
    // No value has been taken at this point, so the caller can still try the same option against
    // its own.
    return false;
}

// Adjacent literals join into one string, so a description wrapped over two of them has its line
// break only in the last.
const char* ScriptOptions::Help() {
    return "  --stages FILE          the stage list (default: the shipped one)\n"
           "  --stage N              play stage N (from 0)\n"
           "  --tap SECONDS          tap the middle of the screen at that game time "
           "(repeatable)\n"
           "  --scene NAME           the first scene (default Title; Game with --stage)\n"
           "  --click NAME@SECONDS   press and release the element NAME at that time "
           "(repeatable)\n"
           "  --back SECONDS         the back action (Escape) at that game time (repeatable)\n"
           "  --scroll N@SECONDS     turn the mouse wheel N notches at the middle of the screen "
           "(negative: down a list; repeatable)\n"
           "  --reduced-motion       fades instead of slides, no shake or drift (this run "
           "only)\n"
           "  --colour-aid           a shape beside each player colour (this run only)\n"
           "  --drop FILE@SECONDS    drop the stage file FILE on the game at that time, to play "
           "it as a custom list (repeatable)\n"
           "  --pad BUTTON@SECONDS   press a pad's button at that time: a, b, x, y (a press of "
           "the play area or the focused button), start, back, up, down, left, right "
           "(repeatable)\n";
}

// Adds the inputs kind by kind, and within a kind in command-line order rather than by time: --tap
// 5 --tap 2 adds the tap at 5 first. The options are left unchanged, so each call gives a fresh
// schedule.
engine::ScriptedInput ScriptOptions::Script() const {
    engine::ScriptedInput script;
    for (double t : taps) script.AddTap(t);
    for (const Click& click : clicks) script.AddClick(click.time, click.name);
    for (double t : backs) script.AddBack(t);
    for (const Scroll& s : scrolls) script.AddWheel(s.time, static_cast<float>(s.notches));
    for (const Pad& pad : pads) script.AddPad(pad.time, pad.button);
    return script;
}

}  // namespace lockstep
