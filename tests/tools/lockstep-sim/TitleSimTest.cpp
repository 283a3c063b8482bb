/*
 * Drives the simulator through command-line flags and checks the JSON lines it prints. Each test
 * passes clicks, taps and an end time to Sim, then reads the status, output and error text it
 * returns. Lines splits the output, and Scenes builds on it to pick out scene changes. Frames run
 * at 60 per second, so a printed time is its frame number over 60.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SimTestSupport.h"

namespace {

// A final newline adds no empty entry. With withLinks false the link lines drop out, which lets a
// run with links be compared to one without.
std::vector<std::string> Lines(const std::string& out, bool withLinks = true) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (withLinks || line.find(R"("ev":"link")") == std::string::npos) lines.push_back(line);
    }
    return lines;
}

// Keeps whole lines, time and frame included, so comparing two results also compares when each
// scene came.
std::vector<std::string> Scenes(const std::string& out) {
    std::vector<std::string> scenes;
    for (const std::string& line : Lines(out)) {
        if (line.find(R"("ev":"scene")") != std::string::npos) scenes.push_back(line);
    }
    return scenes;
}

}  // namespace

// The cube's clear animation takes 0.8 s from the press; the stage select, loaded long before,
// replaces the title in the frame after it ends.
TEST(TitleSim, PlayLeadsToTheStageSelectWhenTheCubesClearHasEnded) {
    const SimResult run = Sim({"--click", "PlayButton@2.5", "--until", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The press at 2.5 s is frame 150 and 0.8 s is 48 frames, so the animation ends at frame 198.
    // The select scene comes at frame 199, and 199 / 60 = 3.3167.
    EXPECT_EQ(Scenes(run.out), (std::vector<std::string>{
                                   R"({"t":0.0000,"frame":0,"ev":"scene","name":"Title"})",
                                   R"({"t":3.3167,"frame":199,"ev":"scene","name":"Select"})"}));
    EXPECT_EQ(Scenes(Sim({"--scene", "Title", "--click", "PlayButton@2.5", "--until", "4"}).out),
              Scenes(run.out))
        << "the title is where a run starts";
    // The same run with the press moved to 1.0 s: the one scene line left is the title's own.
    const SimResult early = Sim({"--click", "PlayButton@1.0", "--until", "4"});
    EXPECT_EQ(Scenes(early.out).size(), 1u) << "play is not there before the title has shown";
}

TEST(TitleSim, LinkLinesComeOnlyWhenAskedAndChangeNothingElse) {
    const std::vector<std::string> clicks = {
        "--click", "InfoButton@1.5",  "--click", "PolicyButton@1.7",
        "--click", "StoreButton@1.9", "--until", "2.5"};
    // Copied from the plain arguments so that the two runs differ in the flag alone.
    std::vector<std::string> withLinks = clicks;
    withLinks.push_back("--links");
    const SimResult plain = Sim(clicks);
    const SimResult linked = Sim(withLinks);
    ASSERT_EQ(linked.status, 0) << linked.err;
    EXPECT_EQ(plain.out.find(R"("ev":"link")"), std::string::npos);
    EXPECT_NE(
        linked.out.find(
            R"({"t":1.7000,"frame":102,"ev":"link","url":"https://lockstep.example.org/privacy-policy-app-ad/"})"),
        std::string::npos)
        << linked.out;
    EXPECT_NE(
        linked.out.find(
            R"({"t":1.9000,"frame":114,"ev":"link","url":"https://lockstep.example.org/rd/devpage.html"})"),
        std::string::npos);
    // Whole lines are compared, so a link that shifted another event by one frame would fail here.
    EXPECT_EQ(Lines(linked.out, false), Lines(plain.out));
}

// The player's road: play on the title, the first stage's button, the tap that starts it, and
// the clear that unlocks the next stage.
TEST(TitleSim, TheTitleLeadsThroughTheStageSelectIntoTheFirstStageAndItsClear) {
    // The tap at 7 s starts play and no other follows, so the stage has to clear without a swap.
    const SimResult run = Sim(
        {"--click", "PlayButton@2.5", "--click", "StageButton1@4", "--tap", "7", "--until", "12"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> road;
    for (const std::string& line : Lines(run.out)) {
        for (const char* mark : {R"("ev":"scene")", R"("state":"Play")", R"("state":"Clear")"}) {
            // Cuts the time and frame off the front, which keeps the expected road independent of
            // exact timing.
            if (line.find(mark) != std::string::npos)
                road.push_back(line.substr(line.find("\"ev\"")));
        }
    }
    EXPECT_EQ(road, (std::vector<std::string>{
                        R"("ev":"scene","name":"Title"})", R"("ev":"scene","name":"Select"})",
                        R"("ev":"scene","name":"Game"})", R"("ev":"state","state":"Play"})",
                        R"("ev":"state","state":"Clear"})"}))
        << run.out;
    EXPECT_NE(run.out.find(R"("UNLOCKED_STAGE":1)"), std::string::npos) << run.out;
}
