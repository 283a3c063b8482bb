#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

using lockstep::CommandLine;
using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    const auto o = CommandLine::Parse({"--data-dir",   "/tmp/d", "--window",     "720x1280",
                                       "--fullscreen", "--mute", "--screenshot", "s.png",
                                       "--at",         "2.5",    "--stage",      "3",
                                       "--tap",        "1",      "--tap",        "1.5",
                                       "--scene",      "Demo",   "--click",      "Back@Button@4",
                                       "--stages",     "x.json"},
                                      error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_TRUE(o->mute);
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_DOUBLE_EQ(o->at, 2.5);
    EXPECT_EQ(o->stage, 3);
    EXPECT_EQ(o->taps, (std::vector<double>{1, 1.5}));
    EXPECT_EQ(o->scene, "Demo");
    ASSERT_EQ(o->clicks.size(), 1u);
    EXPECT_EQ(o->clicks[0].name, "Back@Button");
    EXPECT_DOUBLE_EQ(o->clicks[0].time, 4);
    EXPECT_EQ(o->stagesFile, "x.json");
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
    EXPECT_TRUE(CommandLine::Parse({"--help"}, error)->help);
    EXPECT_TRUE(CommandLine::Parse({"--version"}, error)->version);
}

TEST(CommandLine, RejectsBadArgumentsNamingTheOptionAndTheRule) {
    struct Case {
        Args args;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus\nusage: lockstep"},
        {{"--window", "540"}, "--window 540: must be WIDTHxHEIGHT"},
        {{"--window", "10x960"}, "each from 64 to 16384"},
        {{"--window", "540x960x2"}, "must be WIDTHxHEIGHT"},
        {{"--window"}, "--window needs a value"},
        {{"--stage", "-1"}, "--stage -1: must be a stage index"},
        {{"--stage", "two"}, "--stage two: must be a stage index"},
        {{"--tap", "soon"}, "--tap soon: must be a time"},
        {{"--click", "Back"}, "--click Back: must be NAME@SECONDS"},
        {{"--click", "@3"}, "must be NAME@SECONDS"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at SECONDS"},
        {{"--at", "2"}, "--at needs --screenshot FILE"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at -1: must be a time in seconds"},
        {{"--data-dir", ""}, "--data-dir : must not be empty"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("lockstep: ", 0), 0u) << error;
    }
}
