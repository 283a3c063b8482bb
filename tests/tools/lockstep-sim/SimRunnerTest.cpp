#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimRunner.h"
#include "SimTestSupport.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/file/PreferenceFile.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;

namespace {

/// A stage file with one stage of four Forward steps per lane; `pieces` is spliced into it.
fs::path StageFile(const std::string& name, const std::string& pieces, const std::string& goal) {
    const fs::path file = fs::temp_directory_path() / ("lockstep-sim-" + name + ".json");
    std::ofstream(file) << gametest::StageFileText(
        1, gametest::StraightJson(4, "#FFF3E0", goal, pieces));
    return file;
}

using gametest::NO_PIECES;

}  // namespace

TEST(SimRunner, PlaysAStageToItsClearAndRecordsTheUnlock) {
    const fs::path file = StageFile("clear", NO_PIECES, "First");
    const SimResult run =
        Sim({"--stages", file.string(), "--stage", "0", "--tap", "1.2", "--until", "6"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Play starts at the first tick after the tap; four steps later the goals clear it.
    EXPECT_NE(run.out.find(R"({"t":1.2000,"frame":72,"ev":"tap"})"), std::string::npos);
    EXPECT_NE(run.out.find(R"({"t":1.5167,"frame":91,"ev":"state","state":"Play"})"),
              std::string::npos);
    EXPECT_NE(run.out.find(R"({"t":3.5167,"frame":211,"ev":"state","state":"Clear"})"),
              std::string::npos);
    // The clear screen at 4.5 s has counted the clear and moved the saved stage on.
    EXPECT_NE(
        run.out.find(
            R"("ev":"end","prefs":{"AD_INTERSTITIAL_COUNT":-2,"STAGE_ID":1,"UNLOCKED_STAGE":1}})"),
        std::string::npos);
    EXPECT_EQ(Sim({"--stages", file.string(), "--stage", "0", "--tap", "1.2", "--until", "6"}).out,
              run.out)
        << "the same arguments give the same bytes";
}

TEST(SimRunner, ATapInPlayMakesTheGoalsFailOnBothLanes) {
    const fs::path file = StageFile("over", NO_PIECES, "First");
    const SimResult run = Sim({"--stages", file.string(), "--scene", "Game", "--tap", "1.2",
                               "--tap", "2.2", "--until", "6"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t first = run.out.find(R"("state":"GameOver","lane":"First")");
    const size_t second = run.out.find(R"("state":"GameOver","lane":"Second")");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(run.out.find(R"("state":"Clear")"), std::string::npos);
}

TEST(SimRunner, RefusesBadStageFilesAndScenes) {
    const fs::path broken =
        StageFile("broken", R"("FirstCheckPoints": [{"Idx": 9, "TargetColor": "First"}],
        "SecondCheckPoints": [], "FirstHoverCheckPoints": [], "SecondHoverCheckPoints": [])",
                  "First");
    SimResult run = Sim({"--stages", broken.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(broken.string()), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());

    run = Sim({"--stages", (fs::temp_directory_path() / "lockstep-no-such-file.json").string()});
    EXPECT_EQ(run.status, 2);

    run = Sim({"--stages", StageFile("range", NO_PIECES, "First").string(), "--stage", "1"});
    EXPECT_EQ(run.status, 2) << "the list has one stage";
    EXPECT_NE(run.err.find("--stage 1"), std::string::npos) << run.err;

    run = Sim({"--stages", StageFile("scene", NO_PIECES, "First").string(), "--scene", "Nowhere"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Nowhere"), std::string::npos);
}

// A store left by a longer stage list, or edited, names a stage that is not there: the run
// falls back to stage 0 and from then on is stage 0's, to the byte, progress included.
TEST(SimRunner, ASavedStageOutsideTheListPlaysSavesAndUnlocksAsStageZero) {
    const fs::path stages = StageFile("stale", NO_PIECES, "First");
    const fs::path fresh = fs::temp_directory_path() / "lockstep-sim-stage-zero";
    fs::remove_all(fresh);
    const SimResult stageZero = Sim({"--stages", stages.string(), "--stage", "0", "--tap", "1.2",
                                     "--until", "6", "--data-dir", fresh.string()});
    ASSERT_NE(stageZero.out.find(R"("STAGE_ID":1,"UNLOCKED_STAGE":1})"), std::string::npos)
        << stageZero.out;
    for (int saved : {1, 99, 2147483647}) {
        const fs::path dir = fs::temp_directory_path() / "lockstep-sim-stale";
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            engine::HeadlessApp writer;
            writer.OpenPreferences(dir / engine::PreferenceFile::FILE_NAME,
                                   {"test", "lockstep-prefs"});
            writer.runtime().Service<engine::Preferences>().store().SetInt("STAGE_ID", saved);
        }
        const SimResult run = Sim({"--stages", stages.string(), "--scene", "Game", "--tap", "1.2",
                                   "--until", "6", "--data-dir", dir.string()});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, stageZero.out) << "saved " << saved;
    }
}

TEST(SimRunner, KeepsProgressInTheDataDirectory) {
    const fs::path dir = fs::temp_directory_path() / "lockstep-sim-data";
    fs::remove_all(dir);
    const fs::path file = StageFile("data", NO_PIECES, "First");
    ASSERT_EQ(Sim({"--stages", file.string(), "--stage", "0", "--tap", "1.2", "--until", "4",
                   "--data-dir", dir.string()})
                  .status,
              0);
    // A later run without --stage plays the stored stage and still sees the unlock.
    const SimResult again = Sim({"--stages", file.string(), "--scene", "Game", "--until", "0.1",
                                 "--data-dir", dir.string()});
    EXPECT_NE(again.out.find(R"("prefs":{"STAGE_ID":0,"UNLOCKED_STAGE":1})"), std::string::npos)
        << again.out;
}

// The run can start at the stage select: a stage button goes on to the game scene, which
// then plays that stage; a locked stage's button starts nothing.
TEST(SimRunner, StartsAtTheStageSelectAndClicksIntoTheGame) {
    const std::string shipped = (fs::path(LOCKSTEP_SOURCE_DIR) / "assets" / "stages.json").string();
    const fs::path dir = fs::temp_directory_path() / "lockstep-sim-select";
    fs::remove_all(dir);
    const SimResult run = Sim({"--stages", shipped, "--scene", "Select", "--click",
                               "StageButton1@1", "--until", "2", "--data-dir", dir.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t select = run.out.find(R"({"t":0.0000,"frame":0,"ev":"scene","name":"Select"})");
    // Clicked in frame 60; the button's fly-out of 0.86 s lets the loaded scene in at frame
    // 112, active at the next check, with its stage loaded in the game scene's first frame.
    const size_t click = run.out.find(R"({"t":1.0000,"frame":60,"ev":"se","name":"buttonUp")");
    const size_t game = run.out.find(R"({"t":1.8833,"frame":113,"ev":"scene","name":"Game"})");
    const size_t loading =
        run.out.find(R"({"t":1.9000,"frame":114,"ev":"state","state":"Loading","id":0})");
    ASSERT_NE(select, std::string::npos) << run.out;
    ASSERT_NE(click, std::string::npos) << run.out;
    ASSERT_NE(game, std::string::npos) << run.out;
    ASSERT_NE(loading, std::string::npos) << run.out;
    EXPECT_LT(select, click);
    EXPECT_LT(click, game);
    EXPECT_LT(game, loading);
    EXPECT_NE(run.out.find(R"("ev":"end","prefs":{"STAGE_ID":0})"), std::string::npos);

    // Nothing is unlocked in that store yet: stage 3 is locked.
    const SimResult locked = Sim({"--stages", shipped, "--scene", "Select", "--click",
                                  "StageButton3@1", "--until", "3", "--data-dir", dir.string()});
    ASSERT_EQ(locked.status, 0) << locked.err;
    EXPECT_EQ(locked.out.find(R"("name":"Game")"), std::string::npos) << locked.out;
    EXPECT_EQ(locked.out.find(R"("name":"buttonUp")"), std::string::npos) << locked.out;
    EXPECT_NE(locked.out.find(R"("ev":"end","prefs":{"STAGE_ID":0})"), std::string::npos)
        << locked.out;
}

TEST(SimRunner, PrintsTheAdvertisementsShowsClosesAndFailuresAsTheFillSays) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> lines;
    };
    // The house advertisement scene shows an interstitial as soon as it has loaded.
    const std::string show = R"({"t":0.5333,"frame":32,"ev":"ad","what":"show"})";
    const std::string failed = R"({"t":0.5167,"frame":31,"ev":"ad","what":"failed"})";
    const Case cases[] = {
        {{"--ad-fill", "auto"}, {show, R"({"t":1.5333,"frame":92,"ev":"ad","what":"closed"})"}},
        // A click before the close button answers (1 s after the show) does nothing.
        {{"--ad-fill", "manual", "--click", "AdCloseButton@1.4", "--click", "AdCloseButton@1.6"},
         {show, R"({"t":1.6000,"frame":96,"ev":"ad","what":"closed"})"}},
        {{"--ad-fill", "manual"}, {show}},
        {{"--ad-fill", "never"}, {}},
        // Both the ads service's interstitial and the scene's own fail.
        {{"--ad-fill", "fail"}, {failed, failed}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--scene", "HouseAd", "--until", "4"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const SimResult run = Sim(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> adLines;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(R"("ev":"ad")") != std::string::npos) adLines.push_back(line);
        }
        EXPECT_EQ(adLines, c.lines) << c.args[1];
    }
}

// The back action opens the pause screen while the stage waits; resuming waits again, the next
// tap starts play at the following tick and the stage can still be cleared.
TEST(SimRunner, ResumesFromThePauseScreenIntoAPlayableStage) {
    const fs::path file = StageFile("resume", NO_PIECES, "First");
    const SimResult run = Sim({"--stages", file.string(), "--stage", "0", "--back", "1.5",
                               "--click", "ResumeButton@2.5", "--tap", "3.5", "--until", "7"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto at = [&](const std::string& line) { return run.out.find(line); };
    const size_t pause = at(R"({"t":1.5000,"frame":90,"ev":"state","state":"Pause"})");
    const size_t waiting = at(R"({"t":2.7000,"frame":162,"ev":"state","state":"Waiting"})");
    const size_t play = at(R"({"t":3.5167,"frame":211,"ev":"state","state":"Play"})");
    const size_t clear = at(R"("ev":"state","state":"Clear"})");
    ASSERT_NE(pause, std::string::npos) << run.out;
    ASSERT_NE(waiting, std::string::npos) << run.out;
    ASSERT_NE(play, std::string::npos) << run.out;
    ASSERT_NE(clear, std::string::npos) << run.out;
    EXPECT_LT(pause, waiting);
    EXPECT_LT(waiting, play);
    EXPECT_LT(play, clear);
    EXPECT_EQ(at(R"("state":"GameOver")"), std::string::npos);
}

// Reduced motion and the colour aid change what is drawn, never the game: every line of a run
// through the screens, plays, game overs, clears and the pause screen stays the same with them.
TEST(SimRunner, TheDisplayOptionsChangeNoLine) {
    const std::string shipped = LOCKSTEP_SOURCE_DIR "/assets/stages.json";
    const std::vector<std::vector<std::string>> runs = {
        {"--click", "PlayButton@2.5", "--click", "StageButton1@4", "--tap", "7", "--until", "12"},
        {"--stages", shipped, "--stage", "1",   "--until", "12",  "--tap", "0.6", "--tap", "1.2",
         "--tap",    "1.75",  "--tap",   "2.5", "--tap",   "3.1", "--tap", "4.0", "--tap", "5.25"},
        {"--stages", shipped, "--stage", "0", "--back", "1.5", "--click", "ResumeButton@2.5",
         "--tap", "3.5", "--until", "9"},
    };
    for (const std::vector<std::string>& args : runs) {
        // The clock's phase and the game's state outlive a run in this process and carry into
        // the next: every run compared follows one of the same arguments.
        Sim(args);
        const SimResult plain = Sim(args);
        ASSERT_EQ(plain.status, 0) << plain.err;
        for (const char* option : {"--reduced-motion", "--colour-aid"}) {
            std::vector<std::string> with = args;
            with.push_back(option);
            EXPECT_EQ(Sim(with).out, plain.out) << option << " with " << args[1];
        }
    }
}
