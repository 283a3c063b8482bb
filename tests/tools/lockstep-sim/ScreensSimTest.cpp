#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SimTestSupport.h"
#include "StageSolver.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/file/PreferenceFile.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Game/Stage/Data/StageFileLoader.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;

// The game scene goes round through its screens, seen from outside through the runner's lines:
// a clear leads to the clear screen and the next stage, a game over to the retry screen and the
// same stage, the last clear to the thanks scene, with interstitials on their schedule.

namespace {

/// A stage file of `count` stages of four Forward steps per lane with nothing on them: each
/// clears at the fourth tick of play without a tap, and a tap in play fails both goals.
fs::path Stages(const std::string& name, int count) {
    const fs::path file = fs::temp_directory_path() / ("lockstep-screens-" + name + ".json");
    std::ofstream(file) << gametest::StageFileText(count, gametest::StraightJson());
    return file;
}

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("lockstep-screens-" + name);
    fs::remove_all(dir);
    return dir;
}

const std::string SHIPPED = (fs::path(LOCKSTEP_SOURCE_DIR) / "assets" / "stages.json").string();

/// The lines that are not clock ticks, each as printed.
std::vector<std::string> Events(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.find(R"("ev":"tick")") == std::string::npos &&
            line.find(R"("ev":"half")") == std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

/// Where `part` first appears at or after line `from`; lines.size() when it does not.
size_t Find(const std::vector<std::string>& lines, const std::string& part, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].find(part) != std::string::npos) return i;
    }
    return lines.size();
}

size_t CountOf(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.find(part) != std::string::npos;
    }));
}

double TimeOf(const std::string& line) {
    return std::stod(line.substr(line.find(R"("t":)") + 4));
}

}  // namespace

TEST(Screens, AClearLoadsTheNextStageAfterTheClearScreenAndSavesIt) {
    struct Case {
        std::string stages;
        int stage;
    };
    for (const Case& c : {Case{SHIPPED, 0}, Case{Stages("next", 3).string(), 1}}) {
        SCOPED_TRACE(c.stage);
        const std::string next = std::to_string(c.stage + 1);
        const SimResult run =
            Sim({"--stages", c.stages, "--stage", std::to_string(c.stage), "--tap", "1.2",
                 "--until", "30", "--data-dir", FreshDir("next").string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto lines = Events(run.out);
        const size_t clear = Find(lines, R"("state":"Clear")");
        const size_t shown = Find(lines, R"("name":"showClear")", clear);
        const size_t loading = Find(lines, R"("state":"Loading","id":)" + next + "}", shown);
        const size_t waiting = Find(lines, R"("state":"Waiting")", loading);
        ASSERT_LT(waiting, lines.size()) << run.out;
        // The clear screen a second after the clear, the next stage two seconds after that.
        EXPECT_NEAR(TimeOf(lines[shown]) - TimeOf(lines[clear]), 1.0, 1e-3);
        EXPECT_NEAR(TimeOf(lines[loading]) - TimeOf(lines[shown]), 2.0, 1e-3);
        EXPECT_EQ(Find(lines, R"("ev":"scene")", 1), lines.size()) << "still the game scene";
        EXPECT_NE(lines.back().find(R"("STAGE_ID":)" + next), std::string::npos) << lines.back();
    }
}

// The last stage's clear leaves the game scene: for the thanks scene while the review has not
// been offered, for the stage select once it has.
TEST(Screens, TheLastStagesClearLeadsToTheThanksSceneOrOnceReviewedToTheSelect) {
    const std::string three = Stages("last", 3).string();
    for (const bool reviewed : {false, true}) {
        const fs::path dir = FreshDir("last");
        if (reviewed) {
            fs::create_directories(dir);
            engine::HeadlessApp writer;
            writer.OpenPreferences(dir / engine::PreferenceFile::FILE_NAME,
                                   {"test", "lockstep-prefs"});
            writer.runtime().Service<engine::Preferences>().store().SetInt("WAS_REVIEW_BOOL", 1);
        }
        const SimResult run = Sim({"--stages", three, "--stage", "2", "--tap", "1.2", "--until",
                                   "10", "--data-dir", dir.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto lines = Events(run.out);
        const size_t scene = Find(lines, reviewed ? R"("name":"Select")" : R"("name":"Thanks")", 1);
        ASSERT_LT(scene, lines.size()) << run.out;
        EXPECT_LT(Find(lines, R"("name":"rotateNext")"), scene) << "after the clear screen";
        EXPECT_EQ(Find(lines, R"("state":"Loading","id":3)"), lines.size());
    }

    // The shipped list's last stage, played with the taps its solution needs.
    const auto shipped = lockstep::StageFileLoader::LoadFile(SHIPPED);
    ASSERT_TRUE(shipped.ok()) << shipped.error;
    const int last = shipped.stages.GetStageCount() - 1;
    ASSERT_EQ(last, 43);
    const auto solution = lockstep::StageSolver::Solve(*shipped.stages.GetStageData(last));
    std::vector<std::string> args = {
        "--stages", SHIPPED,   "--stage", "43",         "--tap",
        "1.2",      "--until", "30",      "--data-dir", FreshDir("shipped").string()};
    // Play starts at the tick of 1.5 s after the tap; windows count from there.
    for (const auto& w : solution.windows) {
        args.push_back("--tap");
        args.push_back(std::to_string(1.5 + 1.0 / 60 + (w.from + w.to) / 2));
    }
    const auto lines = Events(Sim(args).out);
    const size_t clear = Find(lines, R"("state":"Clear")");
    ASSERT_LT(clear, lines.size());
    EXPECT_LT(Find(lines, R"("name":"Thanks")", clear), lines.size());
}

// Both goals fail at once on a tap in play: two game overs, one retry screen, and the same
// stage again when it ends; the saved stage stays where it was.
TEST(Screens, AGameOverReloadsTheSameStageOnceAfterTheRetryScreen) {
    const SimResult run =
        Sim({"--stages", Stages("retry", 3).string(), "--stage", "1", "--tap", "1.2", "--tap",
             "2.2", "--until", "8", "--data-dir", FreshDir("retry").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Events(run.out);
    EXPECT_EQ(CountOf(lines, R"("state":"GameOver")"), 2u);
    EXPECT_EQ(CountOf(lines, R"("name":"showRetry")"), 1u);
    EXPECT_EQ(CountOf(lines, R"("state":"Loading","id":1})"), 2u) << "the start and the retry";
    const size_t over = Find(lines, R"("state":"GameOver")");
    const size_t retry = Find(lines, R"("name":"showRetry")");
    const size_t reload = Find(lines, R"("state":"Loading","id":1})", over);
    ASSERT_LT(reload, lines.size());
    // The screen 0.3 s after the game over (its first cue a frame later), 1.2 s long.
    EXPECT_NEAR(TimeOf(lines[retry]) - TimeOf(lines[over]), 0.3 + 1.0 / 60, 1e-3);
    EXPECT_NEAR(TimeOf(lines[reload]) - TimeOf(lines[over]), 0.3 + 1.2, 1e-3);
    EXPECT_LT(Find(lines, R"("state":"Waiting")", reload), lines.size());
    EXPECT_NE(lines.back().find(R"("STAGE_ID":1)"), std::string::npos) << lines.back();
}

// A tap while a screen is up lands on the screen, not on the play area: no tap is published and
// the game goes on as without it.
TEST(Screens, AScreenOnTopTakesTheTapsMeantForThePlayArea) {
    const std::string stages = Stages("swallow", 3).string();
    struct Case {
        std::vector<std::string> taps;
        double screenTap;  // while the clear screen (4.5–6.5 s) or the retry screen (3.8–5.0 s)
    };
    for (const Case& c : {Case{{"1.2"}, 5.0}, Case{{"1.2", "2.2"}, 4.2}}) {
        std::vector<std::string> args = {"--stages", stages, "--scene", "Game", "--until", "9"};
        for (const auto& t : c.taps) args.insert(args.end(), {"--tap", t});
        const auto without = Events(Sim(args).out);
        args.insert(args.end(), {"--tap", std::to_string(c.screenTap)});
        const auto with = Events(Sim(args).out);
        EXPECT_EQ(CountOf(with, R"("ev":"tap")"), c.taps.size());
        EXPECT_EQ(with, without);
    }
}

// From a fresh store, rounds that alternate a clear and a game over count one event each: the
// 8th shows an interstitial, then every 5th, with the counter reset before the show; the last
// stage's clear, though due, shows none. Taps are placed from the runner's own lines: one
// after each waiting starts play, and in a game-over round one more in play fails the goals.
TEST(Screens, TheInterstitialScheduleOverAlternatingClearsAndGameOvers) {
    constexpr int ROUNDS = 23;  // twelve clears (the last on the last stage), eleven game overs
    const std::string stages = Stages("schedule", 12).string();
    std::vector<std::string> taps;
    SimResult run;
    std::vector<std::string> lines;
    std::vector<double> waits;
    for (int round = 0; round <= ROUNDS; ++round) {
        const double until = waits.empty() ? 2.0 : waits.back() + 12.0;
        std::vector<std::string> args = {"--stages",   stages,
                                         "--scene",    "Game",
                                         "--ad-fill",  "auto",
                                         "--until",    std::to_string(until),
                                         "--data-dir", FreshDir("schedule").string()};
        args.insert(args.end(), taps.begin(), taps.end());
        run = Sim(args);
        ASSERT_EQ(run.status, 0) << run.err;
        lines = Events(run.out);
        waits.clear();
        for (const auto& line : lines) {
            if (line.find(R"("state":"Waiting")") != std::string::npos)
                waits.push_back(TimeOf(line));
        }
        if (round == ROUNDS) break;
        ASSERT_EQ(waits.size(), static_cast<size_t>(round + 1)) << run.out;
        taps.insert(taps.end(), {"--tap", std::to_string(waits.back() + 0.3)});
        if (round % 2 == 1) taps.insert(taps.end(), {"--tap", std::to_string(waits.back() + 1.3)});
    }
    ASSERT_LT(Find(lines, R"("name":"Thanks")"), lines.size()) << "the last clear was played";

    // The round of each show: the waitings before it, less one.
    std::vector<int> shownInRound;
    for (const auto& line : lines) {
        if (line.find(R"("what":"show")") == std::string::npos) continue;
        const double t = TimeOf(line);
        shownInRound.push_back(static_cast<int>(std::count_if(waits.begin(), waits.end(),
                                                              [&](double w) { return w < t; })) -
                               1);
    }
    EXPECT_EQ(shownInRound, (std::vector<int>{7, 12, 17})) << "the 8th, 13th and 18th events";
    EXPECT_EQ(CountOf(lines, R"("what":"closed")"), 3u);
    // The counter as the ads service logs it: back to 0 at each show, so it counts on from 1.
    std::vector<int> counts;
    const std::regex inc("inc count=(-?\\d+)");
    for (std::sregex_iterator m(run.err.begin(), run.err.end(), inc), end; m != end; ++m) {
        counts.push_back(std::stoi((*m)[1]));
    }
    EXPECT_EQ(counts,
              (std::vector<int>{-2, -1, 0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 5}));
    EXPECT_NE(lines.back().find(R"("AD_INTERSTITIAL_COUNT":5)"), std::string::npos) << lines.back();
}

// The thanks scene driven from outside: the last clear leads there, its title button on to the
// title, and its review button records the flag that sends the next last clear to the select.
TEST(Screens, TheThanksSceneGoesToTheTitleAndItsReviewSendsTheNextLastClearToTheSelect) {
    const std::string one = Stages("thanks", 1).string();
    const std::vector<std::string> play = {"--stages", one, "--stage", "0", "--tap", "1.2"};
    auto run = [&](const fs::path& dir, const std::vector<std::string>& more) {
        std::vector<std::string> args = play;
        args.insert(args.end(), {"--data-dir", dir.string(), "--until", "14"});
        args.insert(args.end(), more.begin(), more.end());
        return Sim(args);
    };
    const SimResult first = run(FreshDir("thanks-first"), {});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto lines = Events(first.out);
    const size_t thanks = Find(lines, R"("ev":"scene","name":"Thanks")");
    ASSERT_LT(thanks, lines.size()) << first.out;
    // The buttons work once the entrance has ended, 1.46 s in.
    const std::string idle = std::to_string(TimeOf(lines[thanks]) + 1.6);

    const SimResult title = run(FreshDir("thanks-title"), {"--click", "TitleButton@" + idle});
    const auto titleLines = Events(title.out);
    const size_t left = Find(titleLines, R"("ev":"scene","name":"Title")");
    ASSERT_LT(left, titleLines.size()) << title.out;
    // The slide-out ends 0.64 s after the release; the title follows it.
    EXPECT_GE(TimeOf(titleLines[left]), std::stod(idle) + 0.64 - 1e-9);
    EXPECT_EQ(titleLines.back().find("WAS_REVIEW"), std::string::npos) << titleLines.back();

    const fs::path dir = FreshDir("thanks-review");
    const SimResult review = run(dir, {"--click", "ReviewButton@" + idle});
    ASSERT_EQ(review.status, 0) << review.err;
    EXPECT_NE(review.out.find(R"("WAS_REVIEW_BOOL":1)"), std::string::npos) << review.out;
    const SimResult again = run(dir, {});
    const auto againLines = Events(again.out);
    EXPECT_LT(Find(againLines, R"("ev":"scene","name":"Select")"), againLines.size()) << again.out;
    EXPECT_EQ(Find(againLines, R"("ev":"scene","name":"Thanks")"), againLines.size());
}
