/*
 * Checks how the shared script options turn an argument list into values, and how a bad argument
 * turns into an error. Both tests go through one helper that drives the reader until the list ends
 * or something fails and hands back the error text, so an empty string means success. The first
 * test feeds a long valid list and compares the fields, the second runs a table of bad lists
 * against the beginning of each expected message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/OptionReader.h"
#include "frontend/ScriptOptions.h"

using lockstep::ScriptOptions;
using Args = std::vector<std::string>;

namespace {

/// Reads `args` as a front end does with only the shared options; the first error, if any.
std::string Read(const Args& args, ScriptOptions& options) {
    engine::OptionReader reader("prog", args);
    while (reader.Next()) {
        // An argument the options don't take counts as unknown only while no error stands; a
        // refused value thus keeps its own message.
        if (!options.Read(reader) && !reader.failed()) reader.Unknown();
    }
    return reader.error();
}

}  // namespace

TEST(ScriptOptions, ReadsEveryOption) {
    ScriptOptions o;
    // Repeated options differ: a second --stage overwrites the first, while --tap and --pad add to
    // their lists in the order given. The scroll value also shows that a leading dash doesn't turn
    // a value into an option.
    const std::string error = Read(
        {"--stages", "s.json",     "--stage",  "3",       "--tap",  "1.2",     "--tap",
         "2",        "--data-dir", "/tmp/x",   "--scene", "Select", "--click", "Back@Button@4.5",
         "--stage",  "4",          "--scroll", "-2.5@1",  "--pad",  "start@2", "--pad",
         "a@0.5"},
        o);
    ASSERT_EQ(error, "");
    EXPECT_EQ(o.stagesFile, "s.json");
    EXPECT_EQ(o.stage, 4) << "the last --stage counts";
    EXPECT_EQ(o.taps, (std::vector<double>{1.2, 2}));
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.scene, "Select");
    ASSERT_EQ(o.clicks.size(), 1u);
    EXPECT_EQ(o.clicks[0].name, "Back@Button");  // the last @ splits off the time
    EXPECT_EQ(o.clicks[0].time, 4.5);
    ASSERT_EQ(o.scrolls.size(), 1u);
    EXPECT_EQ(o.scrolls[0].notches, -2.5);
    EXPECT_EQ(o.scrolls[0].time, 1);
    ASSERT_EQ(o.pads.size(), 2u);
    EXPECT_EQ(o.pads[0].button, engine::PadButton::Start);
    EXPECT_EQ(o.pads[0].time, 2);
    EXPECT_EQ(o.pads[1].button, engine::PadButton::A);
    EXPECT_EQ(o.pads[1].time, 0.5);
    EXPECT_FALSE(o.reducedMotion);
    EXPECT_FALSE(o.colourAid);
    // Reads into the same object, so the switches just seen off must be turned on by this list
    // alone.
    ASSERT_EQ(Read({"--reduced-motion", "--colour-aid"}, o), "");
    EXPECT_TRUE(o.reducedMotion);
    EXPECT_TRUE(o.colourAid);
}

TEST(ScriptOptions, RejectsBadValuesWithOneLineNamingTheOptionAndTheRule) {
    // Each expected text is only a beginning, so some rows leave out the rest of the rule. The
    // number rows refuse spellings that C parsing functions such as strtod accept: a plus sign,
    // leading white space, hexadecimal. 2147483648 is one more than a 32-bit signed int holds. The
    // byte 0xFF never occurs in UTF-8 and comes back as EF BF BD, the replacement character. The
    // last row has two faults, and the first one must be reported.
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--stage", "-1"}, "prog: --stage -1: must be a stage index (0 or more)"},
        {{"--stage", "two"}, "prog: --stage two: must be a stage index (0 or more)"},
        {{"--stage", "+1"}, "prog: --stage +1: must be a stage index (0 or more)"},
        {{"--stage", "\t1"}, "prog: --stage \\t1: must be a stage index (0 or more)"},
        {{"--stage", "2147483648"}, "prog: --stage 2147483648: must be a stage index"},
        {{"--tap", "soon"}, "prog: --tap soon: must be a time in seconds (0 or more)"},
        {{"--tap", "-3"}, "prog: --tap -3: must be a time in seconds (0 or more)"},
        {{"--tap", "+1"}, "prog: --tap +1: must be a time"},
        {{"--tap", "\t1"}, "prog: --tap \\t1: must be a time"},
        {{"--tap", "0x10"}, "prog: --tap 0x10: must be a time"},
        {{"--tap", "1e10"}, "prog: --tap 1e10: must be a time"},
        {{"--click", "Back"}, "prog: --click Back: must be NAME@SECONDS"},
        {{"--click", "@3"}, "prog: --click @3: must be NAME@SECONDS"},
        {{"--click", "Back@0x3"}, "prog: --click Back@0x3: must be NAME@SECONDS"},
        {{"--scroll", "down@1"}, "prog: --scroll down@1: must be NUMBER@SECONDS"},
        {{"--scroll", "-3"}, "prog: --scroll -3: must be NUMBER@SECONDS"},
        {{"--data-dir", ""}, "prog: --data-dir : must not be empty"},
        {{"--pad", "z@1"}, "prog: --pad z@1: must be BUTTON@SECONDS, BUTTON one of a, b, x, y, "},
        {{"--pad", "A@1"}, "prog: --pad A@1: must be BUTTON@SECONDS"},
        {{"--pad", "a"}, "prog: --pad a: must be BUTTON@SECONDS"},
        {{"--pad", "a@-1"}, "prog: --pad a@-1: must be BUTTON@SECONDS"},
        // Echoed arguments stay one valid line, and short.
        {{"--tap", "1\n2"}, "prog: --tap 1\\n2: must be a time"},
        {{"--bogus\xff"}, "prog: unknown option --bogus\xEF\xBF\xBD (--help lists them)"},
        {{"--scene\r"}, "prog: unknown option --scene\\r"},
        {{"--stage", std::string(100000, '9')}, "prog: --stage 999"},
        {{"--stages"}, "prog: --stages needs a value"},
        {{"--tap", "1", "--bogus", "--tap", "x"},
         "prog: unknown option --bogus (--help lists them)"},
    };
    for (const auto& [args, message] : cases) {
        ScriptOptions o;
        const std::string error = Read(args, o);
        EXPECT_EQ(error.substr(0, message.size()), message) << args.front() << " " << args.back();
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The row of 100000 nines makes this bound matter: its value has to be cut short in the
        // message.
        EXPECT_LT(error.size(), 300u) << error;
    }
}
