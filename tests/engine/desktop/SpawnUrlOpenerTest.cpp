/*
 * Starts real child processes, small shell scripts in a temporary folder that take the place of
 * the desktop's opener. Open launches the program and Poll later notices its end, so the tests
 * wait through Collect before judging a script's output or the final messages. Messages go to a
 * string stream, where an empty string means nothing was reported. The scripts need a POSIX system
 * with /bin/sh.
 */
#include "engine/platform/sdl/SpawnUrlOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

/// A stand-in for the desktop's opener: a shell script of `body` in `folder`.
std::string Script(const engine::TempFolder& folder, const std::string& name,
                   const std::string& body) {
    const fs::path path = folder / name;
    // The unnamed stream closes at the end of this statement, so the script is complete and no
    // longer open for writing when it is run; Linux refuses to execute a file that is still open
    // for writing.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    // A newly written file has no execute permission, and the script could not be started without
    // it.
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
}

// A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Polls until every started program has been collected; bounded, so a fault fails instead of
/// hanging.
void Collect(engine::SpawnUrlOpener& opener, engine::MessageLog& log) {
    // At 5 ms a round this gives up after about 10 seconds; callers check running() themselves
    // where it matters.
    for (int i = 0; i < 2000 && opener.running() > 0; ++i) {
        opener.Poll(log);
        if (opener.running() > 0) usleep(5000);
    }
}

}  // namespace

TEST(SpawnUrlOpener, TheAddressIsOneArgumentAndNothingInItRuns) {
    engine::TempFolder folder;
    const fs::path out = folder / "args";
    const fs::path planted = folder / "planted";
    engine::SpawnUrlOpener opener(
        Script(folder, "opener", "printf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'"));
    std::ostringstream err;
    engine::MessageLog log;
    log.SetProgram("test", err);

    // The space would split the address into two arguments in a shell, and the semicolon, $( ) and
    // backquotes would each run a touch that creates the planted file.
    const std::string url = "https://example.org/a b;touch '" + planted.string() + "'&x=$(touch '" +
                            planted.string() + "')`touch '" + planted.string() + "'`";
    ASSERT_TRUE(opener.Open(url, log));
    Collect(opener, log);
    EXPECT_EQ(opener.running(), 0u);
    // The script prints its argument count before the first argument, so the 1 shows that the
    // address arrived whole.
    EXPECT_EQ(Read(out), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(planted));
    EXPECT_EQ(err.str(), "");
}

TEST(SpawnUrlOpener, OpenReturnsWhileTheOpenerStillRunsAndItIsCollectedLater) {
    engine::TempFolder folder;
    const fs::path go = folder / "go";
    // Waits for the test to let it end (about 20 s at most, so a fault cannot hang the suite).
    engine::SpawnUrlOpener opener(
        Script(folder, "opener",
               "i=0; while [ ! -e '" + go.string() +
                   "' ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done"));
    std::ostringstream err;
    engine::MessageLog log;
    log.SetProgram("test", err);

    ASSERT_TRUE(opener.Open("https://example.org/", log));
    // Polling while the script still waits must return without blocking and keep counting it as
    // running.
    opener.Poll(log);
    EXPECT_EQ(opener.running(), 1u) << "the opener has not been let go yet";
    // Creating this file ends the script's loop.
    std::ofstream(go.string()) << "";
    Collect(opener, log);
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_EQ(err.str(), "");
}

TEST(SpawnUrlOpener, AFailureToOpenIsOneLine) {
    engine::TempFolder folder;
    struct Case {
        std::string program;
        // What Open returns: false when the program cannot be started at all, true when it started
        // and failed later, which is reported once it has been collected.
        bool started;
        std::string line;
    };
    const Case cases[] = {
        {(folder / "missing").string(), false,
         "test: could not open \"https://example.org/\": " + (folder / "missing").string() +
             ": No such file or directory\n"},
        {Script(folder, "failing", "exit 3"), true,
         "test: could not open \"https://example.org/\": " + (folder / "failing").string() +
             " exited with status 3\n"},
        {Script(folder, "killed", "kill -9 $$"), true,
         "test: could not open \"https://example.org/\": " + (folder / "killed").string() +
             " ended by signal 9\n"},
    };
    for (const Case& c : cases) {
        engine::SpawnUrlOpener opener(c.program);
        std::ostringstream err;
        engine::MessageLog log;
        log.SetProgram("test", err);
        EXPECT_EQ(opener.Open("https://example.org/", log), c.started) << c.program;
        Collect(opener, log);
        // The whole log is compared, so a second message for the same failure would fail the case
        // too.
        EXPECT_EQ(err.str(), c.line);
    }
}
