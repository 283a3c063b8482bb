#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SimTestSupport.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/file/PreferenceFile.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;

namespace {

/// One stage of four Forward steps per lane and nothing on them: it clears at the fourth tick
/// of play without a tap, and a tap in play fails both goals.
fs::path OneStage() {
    const fs::path file = fs::temp_directory_path() / "lockstep-motion-stage.json";
    std::ofstream(file) << gametest::StageFileText(1, gametest::StraightJson());
    return file;
}

/// A data folder whose store holds the player's reduced-motion choice.
fs::path StoreWith(bool reducedMotion) {
    const fs::path dir =
        fs::temp_directory_path() / (reducedMotion ? "lockstep-motion-on" : "lockstep-motion-off");
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::HeadlessApp writer;
    writer.OpenPreferences(dir / engine::PreferenceFile::FILE_NAME, {"test", "lockstep-prefs"});
    writer.runtime().Service<engine::Preferences>().store().SetInt("REDUCED_MOTION_BOOL",
                                                                   reducedMotion ? 1 : 0);
    return dir;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Sim in a child process of its own: the title's clock keeps its phase in a process-wide
/// value from one run to the next, so two runs in one process do not start alike.
SimResult SimAlone(const std::vector<std::string>& args, const std::string& name) {
    const fs::path out = fs::temp_directory_path() / ("lockstep-motion-" + name + ".out");
    const fs::path err = fs::temp_directory_path() / ("lockstep-motion-" + name + ".err");
    const pid_t child = fork();
    if (child == 0) {
        const SimResult result = Sim(args);
        std::ofstream(out) << result.out;
        std::ofstream(err) << result.err;
        _exit(result.status);
    }
    int status = -1;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

}  // namespace

// Reduced motion changes only what moves on screen: a walk through every scene and screen
// (title, select, the pause screen, a game over and its retry, a clear and its screen, the
// thanks scene and back to the title) prints the same lines, frame for frame, with it on as
// with it off; only the stored choice itself differs at the end.
TEST(ReducedMotionSim, AWalkThroughEveryScreenPrintsTheSameLinesWithItOnAndOff) {
    const std::string stage = OneStage().string();
    const auto run = [&](bool reducedMotion) {
        return SimAlone({"--stages",   stage,
                         "--scene",    "Title",
                         "--click",    "PlayButton@2.5",
                         "--click",    "StageButton1@4",
                         "--back",     "5.9",
                         "--click",    "ResumeButton@6.6",
                         "--tap",      "7.6",
                         "--tap",      "8.8",
                         "--tap",      "12.6",
                         "--click",    "TitleButton@19.5",
                         "--until",    "23",
                         "--data-dir", StoreWith(reducedMotion).string()},
                        reducedMotion ? "on" : "off");
    };
    const SimResult full = run(false);
    SimResult still = run(true);
    ASSERT_EQ(full.status, 0) << full.err;
    ASSERT_EQ(still.status, 0) << still.err;
    const std::string stored = R"("REDUCED_MOTION_BOOL":)";
    const size_t choice = still.out.rfind(stored + "1");
    ASSERT_NE(choice, std::string::npos) << still.out;
    still.out.replace(choice, stored.size() + 1, stored + "0");
    EXPECT_EQ(still.out, full.out);
    EXPECT_EQ(still.err, full.err);
    // The walk went everywhere it was meant to.
    for (const char* mark : {R"("state":"Pause")", R"("state":"GameOver")", R"("state":"Clear")",
                             R"("name":"Thanks")"}) {
        EXPECT_NE(full.out.find(mark), std::string::npos) << mark;
    }
    EXPECT_NE(full.out.rfind(R"("name":"Title")"), full.out.find(R"("name":"Title")"))
        << "back at the title";
}
