#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SimTestSupport.h"

namespace fs = std::filesystem;

namespace {

// A data folder whose store has the first 30 stages unlocked, so the grid has room to move.
// `lastChosen`: the stored stage last played, if any. `name`: the test's own, since tests run
// side by side.
fs::path UnlockedFolder(const std::string& name, int lastChosen = -1) {
    const fs::path dir = fs::temp_directory_path() / ("lockstep-sim-pad-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream prefs(dir / "prefs.txt");
    prefs << R"({"format":"lockstep-prefs","version":2,"entries":[)"
          << "\n";
    if (lastChosen >= 0) prefs << R"({"key":"STAGE_ID","int":)" << lastChosen << "},\n";
    prefs << R"({"key":"UNLOCKED_STAGE","int":30})"
          << "\n]}";
    return dir;
}

// The lines of the run that mark the road: scenes, stage loads and the start of play.
std::vector<std::string> Road(const std::string& out) {
    std::vector<std::string> road;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.find(R"("ev":"scene")") != std::string::npos ||
            line.find(R"("state":"Loading")") != std::string::npos ||
            line.find(R"("state":"Play")") != std::string::npos) {
            road.push_back(line.substr(line.find("\"ev\"")));
        }
    }
    return road;
}

}  // namespace

// Only the pad: its first face button on the title shows the focus on play, the second
// presses it; on the stage select the d-pad walks the grid (up to the back button in the
// header and down again lands on the first stage), a face button starts the focused stage,
// and in the game the next one is a tap that starts play.
TEST(PadSim, ThePadLeadsFromTheTitleThroughTheGridIntoTheChosenStage) {
    const std::vector<std::string> toTheTop = {"up@6",   "up@6.2", "up@6.4",  "up@6.6",
                                               "up@6.8", "up@7",   "down@7.2"};
    const struct {
        std::vector<std::string> then;
        std::vector<std::string> road;
    } cases[] = {
        {{"a@8", "a@11"},
         {R"("ev":"scene","name":"Select"})", R"("ev":"scene","name":"Game"})",
          R"("ev":"state","state":"Loading","id":0})", R"("ev":"state","state":"Play"})"}},
        {{"right@7.4", "right@7.6", "a@8"},
         {R"("ev":"scene","name":"Select"})", R"("ev":"scene","name":"Game"})",
          R"("ev":"state","state":"Loading","id":2})"}},
        {{"down@7.4", "a@8"},
         {R"("ev":"scene","name":"Select"})", R"("ev":"scene","name":"Game"})",
          R"("ev":"state","state":"Loading","id":4})"}},
        // Up from the first stage is the header's back button; Start is the back action.
        {{"up@7.4", "a@8"},
         {R"("ev":"scene","name":"Select"})", R"("ev":"scene","name":"Title"})"}},
        {{"start@8"}, {R"("ev":"scene","name":"Select"})", R"("ev":"scene","name":"Title"})"}},
    };
    for (const auto& c : cases) {
        // Afresh each time: the stage a run chose is where the next one's focus would start.
        const fs::path dir = UnlockedFolder("road");
        std::vector<std::string> args = {"--scene", "Title", "--data-dir", dir.string(), "--until",
                                         "12",      "--pad", "a@2.5",      "--pad",      "a@3"};
        for (const auto* moves : {&toTheTop, &c.then}) {
            for (const std::string& move : *moves) {
                args.push_back("--pad");
                args.push_back(move);
            }
        }
        const SimResult run = Sim(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> want = {R"("ev":"scene","name":"Title"})"};
        want.insert(want.end(), c.road.begin(), c.road.end());
        EXPECT_EQ(Road(run.out), want) << c.then.front();
    }
    // One face button only shows the focus: the title stays.
    const SimResult shown = Sim({"--scene", "Title", "--until", "5", "--pad", "a@2.5"});
    EXPECT_EQ(Road(shown.out), (std::vector<std::string>{R"("ev":"scene","name":"Title"})"}));
    EXPECT_EQ(shown.out.find(R"("name":"buttonDown")"), std::string::npos) << shown.out;
}

// The grid's focus starts on the stage last chosen, scrolled into view, while it is open;
// a stored stage beyond the open ones starts it nearest the middle as without one.
TEST(PadSim, TheGridsFocusStartsOnTheStageLastChosen) {
    const struct {
        int lastChosen;
        std::string loaded;
    } cases[] = {
        {12, R"("ev":"state","state":"Loading","id":12})"},
        {40, R"("ev":"state","state":"Loading","id":)"},
    };
    for (const auto& c : cases) {
        const fs::path dir = UnlockedFolder("start", c.lastChosen);
        const SimResult run = Sim({"--scene", "Title", "--data-dir", dir.string(), "--until", "10",
                                   "--pad", "a@2.5", "--pad", "a@3", "--pad", "a@7"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> road = Road(run.out);
        ASSERT_EQ(road.size(), 4u) << run.out;
        EXPECT_EQ(road[3].rfind(c.loaded, 0), 0u) << road[3];
        if (c.lastChosen > 30) EXPECT_EQ(road[3].find("\"id\":40"), std::string::npos) << road[3];
    }
}
