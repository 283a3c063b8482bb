/*
 * Checks the desktop command line: what Parse accepts, its defaults, its error messages, and that
 * the help texts name the options. Parse gives a result that tests false on failure and fills the
 * error string passed to it, so each test checks one or both. No window or game is started here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

using lockstep::CommandLine;
using Args = std::vector<std::string>;

// The options every front end shares are tested with ScriptOptions; these are the desktop's own.
TEST(CommandLine, ReadsItsOwnOptionsAndTheSharedOnes) {
    std::string error;
    // The values differ from the defaults, such as 720x1280 against 540x960, so an option that was
    // read but not stored would fail the checks.
    const auto o = CommandLine::Parse({"--window", "720x1280", "--fullscreen", "--mute", "--no-ads",
                                       "--screenshot", "s.png", "--at", "2.5", "--stage", "3"},
                                      error);
    // Asserted rather than expected, because the lines below dereference the result; on failure
    // the parser's own message is printed.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_TRUE(o->mute);
    EXPECT_TRUE(o->noAds);
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_DOUBLE_EQ(o->at, 2.5);
    EXPECT_EQ(o->stage, 3);
    EXPECT_TRUE(o->scripted());
}

TEST(CommandLine, DefaultsToAnInteractivePortraitWindow) {
    std::string error;
    const auto o = CommandLine::Parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->windowWidth, 540);
    EXPECT_EQ(o->windowHeight, 960);
    EXPECT_FALSE(o->scripted());
    EXPECT_FALSE(o->mute);
    EXPECT_FALSE(o->noAds);
    EXPECT_TRUE(CommandLine::Parse({"--help"}, error)->help);
    EXPECT_TRUE(CommandLine::Parse({"--version"}, error)->version);
    // Each of these options alone must make the run scripted. Stage 0 is a real index, so giving
    // it must count even though its value is zero.
    for (const Args& args : {Args{"--tap", "1"}, Args{"--click", "Back@1"}, Args{"--stage", "0"}}) {
        EXPECT_TRUE(CommandLine::Parse(args, error)->scripted()) << args.front();
    }
}

TEST(CommandLine, RejectsBadArgumentsWithOneLineNamingTheOptionAndTheRule) {
    struct Case {
        Args args;
        std::string message;
    };
    // Each message is a fragment that the error must contain, so some entries give only the rule.
    // 10 falls below the minimum of 64; 0x21c is 540 in hexadecimal, so that case proves hex is
    // refused rather than out of range. The tab in "\t2" must come back as a visible backslash and
    // t.
    const Case cases[] = {
        {{"--bogus"}, "lockstep: unknown option --bogus (--help lists them)"},
        {{"--window", "540"}, "lockstep: --window 540: must be WIDTHxHEIGHT"},
        {{"--window", "10x960"}, "each from 64 to 16384"},
        {{"--window", "540x960x2"}, "must be WIDTHxHEIGHT"},
        {{"--window", "+540x960"}, "must be WIDTHxHEIGHT"},
        {{"--window", "540x 960"}, "must be WIDTHxHEIGHT"},
        {{"--window", "0x21cx960"}, "must be WIDTHxHEIGHT"},
        {{"--window", "540X960"}, "must be WIDTHxHEIGHT"},
        {{"--window"}, "lockstep: --window needs a value"},
        {{"--screenshot", "a.png"}, "lockstep: --screenshot needs --at SECONDS"},
        {{"--at", "2"}, "lockstep: --at needs --screenshot FILE"},
        {{"--screenshot", "a.png", "--at", "-1"}, "lockstep: --at -1: must be a time in seconds"},
        {{"--screenshot", "a.png", "--at", "\t2"}, "lockstep: --at \\t2: must be a time"},
        {{"--screenshot", "a.png", "--at", "0x2"}, "lockstep: --at 0x2: must be a time"},
        {{"--stage", "+1"}, "lockstep: --stage +1: must be a stage index"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so an earlier message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("lockstep: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(CommandLine, HelpListsEveryOptionOfTheUsage) {
    const std::string help = CommandLine::Help();
    for (const char* option : {"--help", "--version", "--data-dir", "--window", "--fullscreen",
                               "--mute", "--no-ads", "--screenshot", "--stages", "--stage", "--tap",
                               "--scene", "--click", "--reduced-motion", "--colour-aid"}) {
        EXPECT_NE(std::string(CommandLine::Usage()).find(option), std::string::npos) << option;
        // The two spaces before and the one after make this match a whole option name: "  --stage
        // " is not satisfied by the entry for --stages.
        EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
    }
}
