/*
 * Turns argument lists into options through SimOptions::Parse and checks both outcomes: a filled
 * result, or an empty one with a message left in `error`. The accepted and the refused values
 * together pin down the limits of each option. The help text is checked against the same option
 * names as the usage, and the start scene is checked with and without a soak.
 */
#include <gtest/gtest.h>

#include "SimOptions.h"

using lockstep::SimOptions;

// The options every front end shares are tested with ScriptOptions; these are the runner's own.
TEST(SimOptions, ReadsItsOwnOptionsAndTheSharedOnes) {
    std::string error;
    const auto o = SimOptions::Parse(
        {"--stage", "3", "--dt", "0.25", "--until", "20", "--click", "Back@4.5"}, error);
    // Stops the test here on failure, since the lines below dereference `o`.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->stage, 3);
    // 0.25 is exact in binary, so plain equality needs no tolerance.
    EXPECT_EQ(o->dt, 0.25);
    EXPECT_EQ(o->until, 20);
    ASSERT_EQ(o->clicks.size(), 1u);
    EXPECT_FALSE(o->help);
    EXPECT_TRUE(SimOptions::Parse({"--help"}, error)->help);
    // Both ends of the range are accepted: 0.0001 and 0.5 pass here, while 0.00009 and 0.51 are
    // refused in the next test. An exponent is fine too.
    for (const char* dt : {"0.0001", "0.5", "1e-4"}) {
        EXPECT_TRUE(SimOptions::Parse({"--dt", dt}, error)) << dt << ": " << error;
    }
    using Fill = SimOptions::AdFill;
    // `o` was parsed without --ad-fill, so this is the default.
    EXPECT_EQ(o->adFill, Fill::Auto);
    const std::pair<const char*, Fill> fills[] = {{"auto", Fill::Auto},
                                                  {"never", Fill::Never},
                                                  {"fail", Fill::Fail},
                                                  {"manual", Fill::Manual}};
    for (const auto& [name, fill] : fills) {
        const auto parsed = SimOptions::Parse({"--ad-fill", name}, error);
        ASSERT_TRUE(parsed) << name << ": " << error;
        EXPECT_EQ(parsed->adFill, fill) << name;
    }
}

TEST(SimOptions, RejectsBadArgumentsWithOneLineNamingThem) {
    // Each message is only the start of the expected error. The value is quoted as it was typed,
    // which is why " 0.1" leaves two spaces after --dt.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--dt", "0"}, "lockstep-sim: --dt 0: must be a frame time"},
        {{"--dt", "nan"}, "lockstep-sim: --dt nan: must be a frame time"},
        // A day of game time in 13 hours, and frames longer than the clock's half-second tick.
        {{"--dt", "1e-6"}, "lockstep-sim: --dt 1e-6: must be a frame time"},
        {{"--dt", "0.00009"}, "lockstep-sim: --dt 0.00009: must be a frame time"},
        {{"--dt", "0.51"}, "lockstep-sim: --dt 0.51: must be a frame time"},
        {{"--dt", "1"}, "lockstep-sim: --dt 1: must be a frame time"},
        {{"--dt", "0x1p-4"}, "lockstep-sim: --dt 0x1p-4: must be a frame time"},
        {{"--dt", " 0.1"}, "lockstep-sim: --dt  0.1: must be a frame time"},
        {{"--until", "1e9"}, "lockstep-sim: --until 1e9: must be a time"},
        {{"--until", "+5"}, "lockstep-sim: --until +5: must be a time"},
        {{"--until"}, "lockstep-sim: --until needs a value"},
        {{"--frobnicate"}, "lockstep-sim: unknown option --frobnicate (--help lists them)"},
        {{"--stage", "x"}, "lockstep-sim: --stage x"},
        {{"--ad-fill", "sometimes"}, "lockstep-sim: --ad-fill sometimes: must be auto, never"},
        {{"--ad-fill", "Auto"}, "lockstep-sim: --ad-fill Auto: must be auto, never"},
        {{"--ad-fill"}, "lockstep-sim: --ad-fill needs a value"},
    };
    for (const auto& [args, message] : cases) {
        // A fresh string for each case, so an earlier message cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(SimOptions::Parse(args, error)) << args.front();
        // If the error is shorter than the expected start, substr returns all of it and the
        // comparison fails without throwing.
        EXPECT_EQ(error.substr(0, message.size()), message) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(SimOptions, HelpListsEveryOptionOfTheUsage) {
    const std::string help = SimOptions::Help();
    for (const char* option :
         {"--help", "--stages", "--stage", "--dt", "--tap", "--until", "--data-dir", "--scene",
          "--click", "--ad-fill", "--reduced-motion", "--colour-aid"}) {
        EXPECT_NE(std::string(SimOptions::Usage()).find(option), std::string::npos) << option;
        // The trailing space makes the match a whole name: "--stage " is not found inside
        // "--stages".
        EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
    }
}

// --soak changes only the default: a scene named in the arguments wins over it, and without --soak
// the scene stays empty.
TEST(SimOptions, ASoakWithoutASceneStartsInTheGame) {
    struct Case {
        std::vector<std::string> args;
        std::string scene;
    };
    const Case cases[] = {{{"--soak", "1"}, "Game"},
                          {{"--soak", "1", "--scene", "Title"}, "Title"},
                          {{}, ""}};  // otherwise the start-up's choice: the title
    for (const Case& c : cases) {
        std::string error;
        const auto options = lockstep::SimOptions::Parse(c.args, error);
        ASSERT_TRUE(options) << error;
        // The argument count tells the cases apart in a failure: 2, 4 or 0.
        EXPECT_EQ(options->scene, c.scene) << c.args.size();
    }
}
