/*
 * Calls the stage check command in-process with argument lists and checks its exit status and both
 * streams. File writes a two-stage JSON file to the temp folder, with a plain stage at index 0 and
 * the stage under test at index 1, and Check runs the command on it. Status 0 means every stage
 * can be cleared, 1 that some stage cannot, and 2 that the arguments or the file were refused. The
 * table, the JSON form and the link form are each checked against the same few stages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StageCheckCommand.h"
#include "engine/core/Utf8.h"
#include "game/Common/Link/LinkSettings.h"
#include "game/Common/Link/StageLink.h"
#include "game/Game/Stage/Data/StageFileLoader.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;
using lockstep::StageCheckCommand;
using nlohmann::json;

namespace {

/// A stage of four Forward steps per lane; `fields` replaces or adds fields.
json Stage(const json& fields = json::object()) {
    // The update works on top-level keys, so an array given in `fields` replaces the whole array
    // instead of merging with it.
    json s = json::parse(gametest::StraightJson());
    s.update(fields);
    return s;
}

/// A file of a stage needing no tap followed by `second`.
fs::path File(const std::string& name, const json& second) {
    // The name alone tells the files apart: a second call with the same name overwrites the first
    // file, so each use needs its own.
    const fs::path file = fs::temp_directory_path() / ("lockstep-stagecheck-" + name + ".json");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(file) << json{{"stages", {Stage(), second}}}.dump(2);
    return file;
}

// The first lane starts with First, so a goal of Second needs one swap at some moment in the four
// ticks, which last 2 s.
const json ONE_TAP = Stage({{"FirstLaneGoal", "Second"}});
// Both check points want Second at tick 2, on different lanes.
const json UNCLEARABLE = Stage({{"FirstCheckPoints", {{{"Idx", 2}, {"TargetColor", "Second"}}}},
                                {"SecondCheckPoints", {{{"Idx", 2}, {"TargetColor", "Second"}}}}});
// Two steps against the four of FirstDirections: the loader refuses the file, so no stage gets
// solved.
const json BROKEN = Stage({{"SecondDirections", {"Forward", "Forward"}}});

// The two streams are kept apart so that a test can require one of them to be empty.
struct CheckRun {
    int status;
    std::string out;
    std::string err;
};

CheckRun Check(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = StageCheckCommand::Run(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits on runs of blanks, so comparisons hold whatever the column widths are.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A name as the one-line messages print it.
std::string Printable(const fs::path& file) {
    // Replaces the first line break with a backslash and an n. The path must contain one: without
    // it, find gives npos and replace throws.
    std::string text = file.string();
    const size_t at = text.find('\n');
    return text.replace(at, 1, "\\n");
}

fs::path RepoRoot() {
    return fs::path(LOCKSTEP_SOURCE_DIR);
}

}  // namespace

TEST(StageCheckCommand, PrintsOneRowPerStageAndExitsZeroWhenEveryStageCanBeCleared) {
    const CheckRun run = Check({File("good", ONE_TAP).string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // The header, two stage rows and the closing line.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(Words(lines[0]),
              (std::vector<std::string>{"stage", "steps", "check", "points", "hover", "check",
                                        "points", "fewest", "taps", "shortest", "window"}));
    // The columns are index, steps, check points, hover check points, fewest taps and shortest
    // window. A stage that needs no tap has no window, hence the dash.
    EXPECT_EQ(Words(lines[1]), (std::vector<std::string>{"0", "4", "0", "0", "0", "-"}));
    // One tap anywhere from 0 to 2 s; the unit is a word of its own, so this row has seven words.
    EXPECT_EQ(Words(lines[2]), (std::vector<std::string>{"1", "4", "0", "0", "1", "2.00", "s"}));
    EXPECT_EQ(lines[3], "2 stages, every one can be cleared");
}

TEST(StageCheckCommand, ReportsAStageThatCannotBeClearedAndExitsOne) {
    const CheckRun run = Check({File("unclearable", UNCLEARABLE).string()});
    ASSERT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(Words(lines[1]), (std::vector<std::string>{"0", "4", "0", "0", "0", "-"}));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It pins the column padding too. The 2 counts the check points of both lanes together, and
    // the dash stands where the fewest taps would.
    EXPECT_EQ(lines[2].rfind("    1      4             2                   0            -", 0), 0u)
        << lines[2];
    // The lanes hold opposite players, so Second on both at tick 2 is impossible. The reason has
    // to name the tick and both pieces.
    EXPECT_NE(lines[2].find("cannot be cleared: tick 2: the first lane's check point wants "
                            "Second on its lane and the second lane's check point wants Second"),
              std::string::npos)
        << lines[2];
    EXPECT_EQ(lines[3], "2 stages, 1 cannot be cleared");
}

TEST(StageCheckCommand, RejectsBrokenFilesAndBadArgumentsWithExitTwo) {
    const fs::path broken = File("broken", BROKEN);
    const fs::path good = File("good-for-args", ONE_TAP);
    // The file name holds a real line break, which the message has to escape to stay on one line.
    const fs::path line = File("line\nbreak", BROKEN);
    const fs::path missing = fs::temp_directory_path() / "lockstep-stagecheck-missing.json";
    // Clears away any leftover of that name; removing a file that does not exist is no error.
    fs::remove(missing);
    // A long scratch folder makes the path itself one the messages cut short.
    const std::string goodQuoted =
        engine::Utf8::Printable(good.string(), StageCheckCommand::MAX_QUOTED);
    // Each case pairs an argument list with the beginning of the message it must produce. Cases
    // that stop partway through a message leave its remainder unchecked.
    const struct {
        std::vector<std::string> args;
        std::string error;  // the first line on the error stream
    } cases[] = {
        {{broken.string()},
         broken.string() + ": stage 1: SecondDirections: has 2 steps but FirstDirections has 4; "
                           "both lanes need the same number of steps"},
        {{"--json", broken.string()}, broken.string() + ": stage 1: SecondDirections: has 2"},
        {{"--link", broken.string()}, broken.string() + ": stage 1: SecondDirections: has 2"},
        {{"--link", missing.string()}, missing.string() + ": cannot be read"},
        {{"--json", "--link", good.string()},
         "stagecheck: --json and --link: one output at a time"},
        {{missing.string()}, missing.string() + ": cannot be read"},
        {{}, "stagecheck: no stage file given"},
        {{"--json"}, "stagecheck: no stage file given"},
        {{good.string(), good.string()},
         "stagecheck: " + goodQuoted + ": one stage file at a time"},
        // Quoted short: a huge argument does not make a huge message.
        {{std::string(100000, 'x'), good.string()},
         "stagecheck: " + goodQuoted + ": one stage file at a time (xxxx"},
        {{"--quiet", good.string()}, "stagecheck: --quiet: unknown option"},
        {{"", good.string()}, "stagecheck: \"\": not a file name"},
        {{"--bad\n\x1B[2Joption", good.string()},
         "stagecheck: --bad\\n\\u001b[2Joption: unknown option"},
        {{line.string()}, Printable(line) + ": stage 1: SecondDirections: has 2"},
    };
    for (const auto& c : cases) {
        const CheckRun run = Check(c.args);
        // Dumped as JSON so that line breaks and control characters in an argument show up escaped
        // in a failure report.
        const std::string args = json(c.args).dump();
        EXPECT_EQ(run.status, 2) << args;
        // Nothing may reach the output stream on a refusal, so a caller that captures it gets no
        // partial table, JSON or link.
        EXPECT_EQ(run.out, "") << args;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_FALSE(lines.empty()) << args;
        EXPECT_EQ(lines[0].rfind(c.error, 0), 0u) << args << ": " << lines[0];
        // A file's fault and an argument's alike are one short line; the usage belongs to --help.
        EXPECT_EQ(lines.size(), 1u) << args << ": " << run.err;
        // The case with 100000 letters is the one that would break this bound if arguments were
        // quoted in full.
        EXPECT_LT(lines[0].size(), 500u) << lines[0];
    }
    // Asking for help is a success: the usage goes to the output stream with status 0, unlike a
    // refusal.
    const CheckRun help = Check({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(std::string(StageCheckCommand::Usage()) + "\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--link"), std::string::npos) << help.out;
}

// --link prints one line, the page's address with the file in its fragment, byte for byte;
// a file with a stage that cannot be cleared gets its table, as without --link, and no link.
TEST(StageCheckCommand, LinkPrintsTheFilesLinkWhenEveryStageCanBeCleared) {
    const fs::path good = File("link", ONE_TAP);
    const CheckRun run = Check({"--link", good.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    const std::string page = std::string(lockstep::LinkSettings::GAME_PAGE);
    ASSERT_EQ(lines[0].rfind(page + lockstep::StageLink::FRAGMENT_PREFIX, 0), 0u) << lines[0];
    // The page's length is cut off but the fragment prefix stays, since Read takes the fragment
    // with its prefix.
    const lockstep::StageLink::Result read =
        lockstep::StageLink::Read(lines[0].substr(page.size()));
    ASSERT_TRUE(read.ok()) << read.error;
    // Opened as binary so that no line end is translated and the comparison sees the bytes on
    // disk.
    std::ifstream in(good, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(read.stageFile, bytes.str());

    const fs::path unclearable = File("link-unclearable", UNCLEARABLE);
    const CheckRun refused = Check({"--link", unclearable.string()});
    EXPECT_EQ(refused.status, 1);
    // Compared with a plain run on the same file, so the table must match exactly and no link line
    // may be added.
    EXPECT_EQ(refused.out, Check({unclearable.string()}).out);
}

TEST(StageCheckCommand, JsonCarriesTheRowsWithTheirInstantsAndWindows) {
    const CheckRun good = Check({"--json", File("good-json", ONE_TAP).string()});
    ASSERT_EQ(good.status, 0) << good.err;
    const json doc = json::parse(good.out);
    EXPECT_EQ(doc["clearable"], true);
    ASSERT_EQ(doc["stages"].size(), 2u);
    const json& oneTap = doc["stages"][1];
    EXPECT_EQ(oneTap["index"], 1);
    EXPECT_EQ(oneTap["steps"], 4);
    EXPECT_EQ(oneTap["checkPoints"], 0);
    EXPECT_EQ(oneTap["hoverCheckPoints"], 0);
    EXPECT_EQ(oneTap["fewestTaps"], 1);
    EXPECT_EQ(oneTap["shortestWindow"], 2.0);
    // The goal is the one instant judged: tick 4 at half a second per tick is 2.0 s.
    EXPECT_EQ(oneTap["instants"],
              json::parse(R"([{"ticks": 4.0, "seconds": 2.0, "firstLane": "Second"}])"));
    // The window opens when play starts and closes at the goal, and its tap brings Second to the
    // first lane.
    EXPECT_EQ(oneTap["windows"], json::parse(R"([{"from": 0.0, "to": 2.0, "brings": "Second"}])"));
    EXPECT_TRUE(doc["stages"][0]["shortestWindow"].is_null()) << "no tap, no window";

    const CheckRun bad = Check({"--json", File("unclearable-json", UNCLEARABLE).string()});
    ASSERT_EQ(bad.status, 1) << bad.err;
    const json badDoc = json::parse(bad.out);
    EXPECT_EQ(badDoc["clearable"], false);
    const json& stage = badDoc["stages"][1];
    EXPECT_EQ(stage["clearable"], false);
    // Null and not 0, because 0 would say that the stage clears without a tap.
    EXPECT_TRUE(stage["fewestTaps"].is_null());
    ASSERT_EQ(stage["conflicts"].size(), 1u);
    EXPECT_EQ(stage["conflicts"][0].get<std::string>().rfind("tick 2: ", 0), 0u);
    // The instant stays in the list at its place before the goal, with null for the player since
    // the two demands contradict each other.
    EXPECT_TRUE(stage["instants"][0]["firstLane"].is_null()) << "tick 2 has no answer";
}

TEST(StageCheckCommand, JsonNamesAFileWhoseNameIsNotUtf8) {
    // The byte 0xFF occurs in no valid UTF-8 text, so the name cannot go into JSON unchanged.
    const fs::path file = File("stray-\xFF-byte", ONE_TAP);
    const CheckRun run = Check({"--json", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = json::parse(run.out);
    std::string name = file.string();
    // One stray byte becomes the three bytes that encode U+FFFD; the rest of the path stays as it
    // was.
    name.replace(name.find('\xFF'), 1, "\xEF\xBF\xBD");
    EXPECT_EQ(doc["file"], name) << "the stray byte as U+FFFD";
    EXPECT_EQ(doc["stages"].size(), 2u);
}

TEST(StageCheckCommand, AcceptsTheShippedStages) {
    const fs::path shipped = RepoRoot() / lockstep::StageFileLoader::DEFAULT_FILE;
    const CheckRun run = Check({shipped.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Loaded a second time here to get the stage count independently of the command's own output.
    const auto loaded = lockstep::StageFileLoader::LoadFile(shipped);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The header, one row per stage and the closing line.
    EXPECT_EQ(Lines(run.out).size(), static_cast<size_t>(loaded.stages.GetStageCount()) + 2);
}
