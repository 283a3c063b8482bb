#include <gtest/gtest.h>

#include "SimOptions.h"

using lockstep::SimOptions;

TEST(SimOptions, ReadsEveryOption) {
    std::string error;
    const auto o = SimOptions::Parse({"--stages", "s.json", "--stage", "3", "--dt", "0.25", "--tap",
                                      "1.2", "--tap", "2", "--until", "20", "--data-dir", "/tmp/x",
                                      "--scene", "Select", "--click", "Back@Button@4.5"},
                                     error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->stagesFile, "s.json");
    EXPECT_EQ(o->stage, 3);
    EXPECT_EQ(o->dt, 0.25);
    EXPECT_EQ(o->taps, (std::vector<double>{1.2, 2}));
    EXPECT_EQ(o->until, 20);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->scene, "Select");
    ASSERT_EQ(o->clicks.size(), 1u);
    EXPECT_EQ(o->clicks[0].name, "Back@Button");  // the last @ splits off the time
    EXPECT_EQ(o->clicks[0].time, 4.5);
}

TEST(SimOptions, RejectsBadArgumentsWithOneLineNamingThem) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--stage", "-1"}, "--stage -1"},
        {{"--stage", "two"}, "--stage two"},
        {{"--dt", "0"}, "--dt 0"},
        {{"--dt", "nan"}, "--dt nan"},
        {{"--tap", "-3"}, "--tap -3"},
        {{"--until", "1e9"}, "--until 1e9"},
        {{"--click", "Play"}, "NAME@SECONDS"},
        {{"--click", "@3"}, "NAME@SECONDS"},
        {{"--until"}, "--until needs a value"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
    };
    for (const auto& [args, fragment] : cases) {
        std::string error;
        EXPECT_FALSE(SimOptions::Parse(args, error));
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}
