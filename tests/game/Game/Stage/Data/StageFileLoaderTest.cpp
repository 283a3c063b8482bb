/*
 * Feeds stage files to the loader as text and as files on disk, and checks the stages or the
 * single error message that comes back. Good files must give the values as written, and the quick
 * reader behind Parse must agree with ParseDocument. Broken, oversized, deeply nested or
 * unreadable input must end in one short line that starts with the file's name. Most texts come
 * from one good stage, altered in a copy placed second in the file. A small solver, kept apart
 * from the loader's own rules, counts the swaps a stage needs and is used on the shipped list.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Game/Stage/Data/StageFileLoader.h"

namespace fs = std::filesystem;
using lockstep::Direction;
using lockstep::FloorGimmickData;
using lockstep::PlayerType;
using lockstep::StageData;
using lockstep::StageFileLoader;
using nlohmann::json;

namespace {

/// A stage that breaks no rule, three steps per lane.
json GoodStage() {
    // With three steps a lane has tiles 0 to 3, so Idx 3 is the last tile and both ends of the
    // check point range are in use. The colours cover both forms, six digits and eight with alpha,
    // in upper and lower case.
    return json::parse(R"({
        "FirstDirections": ["Forward", "Right", "Forward"],
        "SecondDirections": ["Forward", "Right", "Forward"],
        "FirstPosOffset": [1, 0, -1],
        "Colors": ["#FF8000", "#0080ff80"],
        "BackgroundColor": "#102030",
        "FirstCheckPoints": [{"Idx": 0, "TargetColor": "First"}, {"Idx": 3, "TargetColor": "Second"}],
        "SecondCheckPoints": [],
        "FirstHoverCheckPoints": [],
        "SecondHoverCheckPoints": [{"Idx": 1, "TargetColor": "First"}, {"Idx": 3, "TargetColor": "Second"}],
        "FirstLaneGoal": "Second"
    })");
}

/// Two stages, the second one changed by `edit`: errors must name stage 1.
std::string FileWithSecondStage(const std::function<void(json&)>& edit) {
    // Stage 0 stays good, so an error that names stage 1 shows that the loader got past it and
    // counts from zero.
    json second = GoodStage();
    edit(second);
    // The dump has no spaces and sorts the field names, so FirstCheckPoints comes before
    // FirstDirections. The text edits further down rely on both.
    return json{{"stages", json::array({GoodStage(), second})}}.dump();
}

fs::path RepoRoot() {
    // LOCKSTEP_SOURCE_DIR has to be defined by the build as a string; the tests of the shipped
    // list look for it under this path.
    return fs::path(LOCKSTEP_SOURCE_DIR);
}

/// The least number of swaps that clears a stage, or none when two pieces judged at the
/// same moment want different players on the first lane.
std::optional<int> SwapsToClear(const StageData& stage) {
    // Both lanes have the same number of steps in a stage the loader accepts, so the first one's
    // length serves for the goal of both.
    const int n = static_cast<int>(stage.FirstDirections.size());
    // Moment 2k - 1 is the half tick carrying k, moment 2k the tick carrying k.
    std::map<int, std::vector<PlayerType>> wanted;
    // A moment may collect several demands, which is how a clash between the lanes comes to light.
    auto want = [&](int moment, PlayerType onFirstLane) { wanted[moment].push_back(onFirstLane); };
    for (const FloorGimmickData& p : stage.FirstCheckPoints) {
        // A check point at 0 lies on the starting tile and makes no demand. Counted, it could ask
        // for a swap before the first step.
        if (p.Idx > 0) want(2 * p.Idx, p.TargetColor);
    }
    for (const FloorGimmickData& p : stage.SecondCheckPoints) {
        // A second-lane piece that wants First needs Second on the first lane, so the target is
        // turned round before it is stored.
        if (p.Idx > 0) want(2 * p.Idx, lockstep::Other(p.TargetColor));
    }
    // No test for 0 here, because the loader accepts hover indices from 1 up; index 1 gives moment
    // 1, half a tick before the check point at 2.
    for (const FloorGimmickData& p : stage.FirstHoverCheckPoints)
        want(2 * p.Idx - 1, p.TargetColor);
    for (const FloorGimmickData& p : stage.SecondHoverCheckPoints) {
        want(2 * p.Idx - 1, lockstep::Other(p.TargetColor));
    }
    // The goal shares its moment with a check point on the last tile: with three steps both are at
    // 6, so they have to agree.
    want(2 * n, stage.FirstLaneGoal);
    PlayerType onFirstLane = PlayerType::First;
    int swaps = 0;
    // The map iterates in ascending key order, so the swaps are counted in the order of play
    // although the pieces were added list by list.
    for (const auto& [moment, players] : wanted) {
        for (PlayerType p : players) {
            // Comparing with the front is enough, since the demands agree exactly when all of them
            // equal the first.
            if (p != players.front()) return std::nullopt;
        }
        // Swapping when a demand differs, and not otherwise, gives the least number: a second swap
        // between two moments would merely undo the first.
        if (players.front() != onFirstLane) {
            ++swaps;
            onFirstLane = players.front();
        }
    }
    return swaps;
}

}  // namespace

TEST(StageFileLoader, AGoodFileGivesEveryFieldAsWritten) {
    // The second stage gets other directions and another goal, so a mix-up of the two stages would
    // show in the checks at the end.
    const auto result = StageFileLoader::Parse(FileWithSecondStage([](json& s) {
                                                   s["FirstDirections"] = {"Back", "Left", "Back"};
                                                   s["FirstLaneGoal"] = "First";
                                               }),
                                               "good.json");
    // An assertion, because the stages are read by index below and a failed parse may have none.
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.stages.GetStageCount(), 2);
    const StageData& s = *result.stages.GetStageData(0);
    EXPECT_EQ(s.FirstDirections,
              (std::vector<Direction>{Direction::Forward, Direction::Right, Direction::Forward}));
    EXPECT_EQ(s.SecondDirections, s.FirstDirections);
    EXPECT_EQ(s.FirstPosOffset, glm::vec3(1, 0, -1));
    ASSERT_EQ(s.Colors.size(), 2u);
    // 80 in hex is 128, so the channel is 128 / 255, a little over one half; without a fourth pair
    // of digits alpha is 1.
    EXPECT_EQ(s.Colors[0], engine::Color(1.0f, 128 / 255.0f, 0.0f, 1.0f)) << "alpha 1 by default";
    EXPECT_EQ(s.Colors[1], engine::Color(0.0f, 128 / 255.0f, 1.0f, 128 / 255.0f))
        << "lower-case hex with alpha";
    EXPECT_EQ(s.BackgroundColor, engine::Color(16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1.0f));
    EXPECT_EQ(s.FirstCheckPoints,
              (std::vector<FloorGimmickData>{{0, PlayerType::First}, {3, PlayerType::Second}}));
    EXPECT_TRUE(s.SecondCheckPoints.empty());
    EXPECT_TRUE(s.FirstHoverCheckPoints.empty());
    EXPECT_EQ(s.SecondHoverCheckPoints,
              (std::vector<FloorGimmickData>{{1, PlayerType::First}, {3, PlayerType::Second}}));
    EXPECT_EQ(s.FirstLaneGoal, PlayerType::Second);
    const StageData& t = *result.stages.GetStageData(1);
    EXPECT_EQ(t.FirstDirections,
              (std::vector<Direction>{Direction::Back, Direction::Left, Direction::Back}));
    EXPECT_EQ(t.FirstLaneGoal, PlayerType::First);
}

// Parse is compared with ParseDocument on accepted and rejected texts alike. A rejected text must
// give the same message too, so a rule changed in one reader has to change in the other.
TEST(StageFileLoader, EveryFileReadsAsTheWholeDocumentReadsIt) {
    // Each edit of the second stage's compact text; the direct reader takes some, the document
    // path the rest, and a file must come out the same either way.
    const std::string good = FileWithSecondStage([](json& s) {
        // Different directions in the two lanes make strings such as "Left","Forward"] unique to
        // one of them, so an edit lands where its row says.
        s["FirstDirections"] = {"Back", "Left", "Forward"};
        s["SecondDirections"] = {"Right", "Back", "Left"};
    });
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        // Searches from the back, so the edit lands in the second stage when both hold the text. A
        // pattern that is missing fails the test here and would otherwise leave a row that
        // silently tests the unchanged file.
        const size_t at = text.rfind(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The same stages written by hand: another field order, every kind of space, empty lists.
    const std::string byHand =
        "\r\n{ \"stages\" :\t[ {\"FirstLaneGoal\": \"First\", \"SecondCheckPoints\" : [ ],\n"
        "  \"FirstCheckPoints\": [{\"TargetColor\": \"Second\", \"Idx\": 4}],\n"
        "  \"FirstDirections\": [\"Left\", \"Left\", \"Back\", \"Right\"],\n"
        "  \"SecondDirections\": [\"Forward\", \"Right\", \"Right\", \"Forward\"],\n"
        "  \"FirstPosOffset\": [-12, 0, 987654321], \"Colors\": [\"#abcdef\", \"#ABCDEF01\", "
        "\"#000000\"],\n  \"BackgroundColor\": \"#FfFfFf\", \"FirstHoverCheckPoints\": [],\n"
        "  \"SecondHoverCheckPoints\": [{\"Idx\": 4, \"TargetColor\": \"First\"}]} ] }\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"compact", good},
        {"by hand", byHand},
        {"offsets of every kind",
         edited("[1,0,-1]", "[-0, 1234567891, 0.5]")},  // 10 digits; a fraction
        {"an offset with an exponent", edited("[1,0,-1]", "[1e2, -2E-1, 0]")},
        {"an index written -0", edited("\"Idx\":0", "\"Idx\":-0")},
        {"an index written 1.0", edited("\"Idx\":3", "\"Idx\":3.0")},
        {"an index with a leading zero", edited("\"Idx\":3", "\"Idx\":03")},
        {"an escaped name", edited("\"Back\"", "\"\\u0042ack\"")},
        {"a field twice", edited("\"FirstLaneGoal\":\"Second\"",
                                 "\"FirstLaneGoal\":\"First\",\"FirstLaneGoal\":\"Second\"")},
        {"a check point field twice", edited("\"Idx\":3,", "\"Idx\":9,\"Idx\":3,")},
        {"a byte-order mark", "\xEF\xBB\xBF" + good},
        {"a letter outside ASCII", edited("\"Back\"",
                                          "\"B\xC3\xA4"
                                          "ck\"")},
        {"a trailing comma", edited("\"Left\",\"Forward\"]", "\"Left\",\"Forward\",]")},
        {"a missing comma", edited("\"Left\",\"Forward\"]", "\"Left\" \"Forward\"]")},
        {"something after the list", good + " {}"},
        {"a second top-level field", edited("]}", "],\"stages\":[]}")},
        {"an index past the lane, its lane read later",
         edited("\"FirstCheckPoints\":[{\"Idx\":0", "\"FirstCheckPoints\":[{\"Idx\":4")},
        {"one hover check point too many", edited("\"SecondHoverCheckPoints\":[",
                                                  "\"SecondHoverCheckPoints\":["
                                                  "{\"Idx\":2,\"TargetColor\":\"First\"},"
                                                  "{\"Idx\":2,\"TargetColor\":\"First\"},")},
        {"lanes of unequal length", edited("\"Right\",\"Back\",\"Left\"", "\"Right\"")},
        {"one colour", edited(",\"#0080ff80\"]", "]")},
        {"a check point missing its target", edited(",\"TargetColor\":\"Second\"}]", "}]")},
        {"a misspelt target",
         edited("\"TargetColor\":\"Second\"}]", "\"TargetColor\":\"Secnd\"}]")},
        {"an empty stage", edited("\"stages\":[", "\"stages\":[{},")},
        {"no stages", "{\"stages\":[]}"},
    };
    for (const auto& c : cases) {
        const auto direct = StageFileLoader::Parse(c.text, "same.json");
        const auto document = StageFileLoader::ParseDocument(c.text, "same.json");
        EXPECT_EQ(direct.error, document.error) << c.what;
        EXPECT_EQ(direct.text, document.text) << c.what;
        // Must hold before the loop, which uses one count to index both results.
        ASSERT_EQ(direct.stages.GetStageCount(), document.stages.GetStageCount()) << c.what;
        for (int id = 0; id < direct.stages.GetStageCount(); ++id) {
            EXPECT_TRUE(*direct.stages.GetStageData(id) == *document.stages.GetStageData(id))
                << c.what << ": stage " << id;
        }
    }
    const auto byHandRead = StageFileLoader::Parse(byHand, "same.json");
    // The comparison above would also pass if both readers rejected this text, so its success is
    // checked on its own.
    ASSERT_TRUE(byHandRead.ok()) << byHandRead.error;
    // A float can't hold 987654321 exactly; near that size its values are 64 apart and the nearest
    // is 987654336. The expected value goes through the same rounding.
    EXPECT_EQ(byHandRead.stages.GetStageData(0)->FirstPosOffset,
              glm::vec3(-12, 0, static_cast<float>(987654321.0)));
    // The shipped list, read both ways.
    const auto shipped = StageFileLoader::LoadFile(RepoRoot() / StageFileLoader::DEFAULT_FILE);
    const auto shippedDocument = StageFileLoader::ParseDocument(shipped.text, "stages.json");
    ASSERT_TRUE(shipped.ok()) << shipped.error;
    ASSERT_EQ(shipped.stages.GetStageCount(), shippedDocument.stages.GetStageCount());
    for (int id = 0; id < shipped.stages.GetStageCount(); ++id) {
        EXPECT_TRUE(*shipped.stages.GetStageData(id) == *shippedDocument.stages.GetStageData(id))
            << "stage " << id;
    }
}

// The loader checks the form of a stage, not whether it can be won; that question is left to
// SwapsToClear.
TEST(StageFileLoader, AStageThatCanNeverBeClearedStillLoads) {
    const auto result = StageFileLoader::Parse(
        FileWithSecondStage([](json& s) {
            // At moment 6 this piece wants First on the first lane, while the first lane's own
            // check point and the goal want Second, so the solver gives up.
            s["SecondCheckPoints"] = {{{"Idx", 3}, {"TargetColor", "Second"}}};
        }),
        "hard.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(SwapsToClear(*result.stages.GetStageData(1)), std::nullopt)
        << "both pieces at tick 3 want the second player";
}

TEST(StageFileLoader, RejectsABrokenStageWithOneMessageNamingFileStageFieldAndRule) {
    struct Case {
        const char* what;
        // Applied to the second stage, which is why the fragments speak of stage 1.
        std::function<void(json&)> edit;
        // A part of the message, not all of it: the wording after it is free to change, but the
        // stage, the field and the rule are not.
        const char* fragment;
    };
    auto setField = [](const char* field, json value) {
        // The closure keeps its own copy of the value, because it runs in the loop below, long
        // after this call has returned. The field is kept as a pointer, which is fine for string
        // literals.
        return [field, value](json& s) { s[field] = value; };
    };
    auto dropField = [](const char* field) { return [field](json& s) { s.erase(field); }; };
    auto piece = [](json idx, json target) { return json{{"Idx", idx}, {"TargetColor", target}}; };
    // Three steps give the ranges in the messages: 0..3 for the four tiles and 1..3 for the gaps
    // between them. Two rows aim at number conversion: 1e300 is finite as a double but too large
    // for a float, and 18446744073709551615 is the largest unsigned 64-bit value, which a signed
    // type can't hold.
    const std::vector<Case> cases = {
        {"lanes of unequal length", setField("SecondDirections", {"Forward", "Forward"}),
         "stage 1: SecondDirections: has 2 steps but FirstDirections has 3"},
        {"empty lanes",
         [](json& s) { s["FirstDirections"] = s["SecondDirections"] = json::array(); },
         "stage 1: FirstDirections: must be a non-empty list"},
        {"unknown direction", setField("FirstDirections", {"Forward", "Up", "Forward"}),
         "stage 1: FirstDirections[1]: \"Up\" is not a direction"},
        {"direction in the wrong case",
         setField("SecondDirections", {"forward", "Right", "Forward"}),
         "stage 1: SecondDirections[0]: \"forward\" is not a direction"},
        {"direction as a number", setField("FirstDirections", {0, 2, 0}),
         "stage 1: FirstDirections[0]: 0 is not a direction"},
        {"one colour", setField("Colors", {"#FFFFFF"}),
         "stage 1: Colors: must list at least two colours"},
        {"colour without #", setField("Colors", {"FF0000", "#00FF00"}),
         "stage 1: Colors[0]: \"FF0000\" is not a colour"},
        {"colour of five digits", setField("Colors", {"#FF0000", "#00FF0"}),
         "stage 1: Colors[1]: \"#00FF0\" is not a colour"},
        {"colour with a bad digit", setField("BackgroundColor", "#GG0000"),
         "stage 1: BackgroundColor: \"#GG0000\" is not a colour"},
        {"offset of two numbers", setField("FirstPosOffset", {1, 0}),
         "stage 1: FirstPosOffset: must be [x, y, z]"},
        {"offset beyond a float", setField("FirstPosOffset", {1e300, 0, 0}),
         "stage 1: FirstPosOffset: must be [x, y, z], three finite numbers"},
        {"check point past the last tile", setField("FirstCheckPoints", {piece(4, "First")}),
         "stage 1: FirstCheckPoints[0].Idx: 4 is not a whole number in 0..3"},
        {"negative check point", setField("SecondCheckPoints", {piece(-1, "First")}),
         "stage 1: SecondCheckPoints[0].Idx: -1 is not a whole number in 0..3"},
        {"hover check point at 0", setField("FirstHoverCheckPoints", {piece(0, "First")}),
         "stage 1: FirstHoverCheckPoints[0].Idx: 0 is not a whole number in 1..3"},
        {"hover check point past the end",
         setField("SecondHoverCheckPoints", {piece(1, "First"), piece(4, "Second")}),
         "stage 1: SecondHoverCheckPoints[1].Idx: 4 is not a whole number in 1..3"},
        {"fractional index", setField("FirstCheckPoints", {piece(1.5, "First")}),
         "stage 1: FirstCheckPoints[0].Idx: 1.5 is not a whole number"},
        {"huge index",
         setField("FirstCheckPoints", {piece(json(18446744073709551615ull), "First")}),
         "stage 1: FirstCheckPoints[0].Idx: 18446744073709551615 is not a whole number"},
        {"index as text", setField("FirstCheckPoints", {piece("2", "First")}),
         "stage 1: FirstCheckPoints[0].Idx: \"2\" is not a whole number"},
        {"unknown target", setField("FirstCheckPoints", {piece(1, "Third")}),
         "stage 1: FirstCheckPoints[0].TargetColor: \"Third\" is not a player"},
        {"target as a number", setField("SecondCheckPoints", {piece(1, 0)}),
         "stage 1: SecondCheckPoints[0].TargetColor: 0 is not a player"},
        {"check point without a target", setField("FirstCheckPoints", {json{{"Idx", 1}}}),
         "stage 1: FirstCheckPoints[0].TargetColor: missing"},
        {"check point with an extra field",
         setField("FirstCheckPoints", {json{{"Idx", 1}, {"TargetColor", "First"}, {"Size", 2}}}),
         "stage 1: FirstCheckPoints[0].\"Size\": unknown field"},
        {"check point not an object", setField("FirstCheckPoints", {1}),
         "stage 1: FirstCheckPoints[0]: must be {\"Idx\": k"},
        {"check point list missing", dropField("SecondHoverCheckPoints"),
         "stage 1: SecondHoverCheckPoints: missing"},
        {"check point list null", setField("FirstHoverCheckPoints", nullptr),
         "stage 1: FirstHoverCheckPoints: must be a list"},
        {"goal missing", dropField("FirstLaneGoal"), "stage 1: FirstLaneGoal: missing"},
        {"unknown goal", setField("FirstLaneGoal", "Both"),
         "stage 1: FirstLaneGoal: \"Both\" is not a player"},
        {"misspelt field", [](json& s) { s["BackgroundColour"] = s["BackgroundColor"]; },
         "stage 1: \"BackgroundColour\": unknown field"},
    };
    for (const Case& c : cases) {
        const auto result = StageFileLoader::Parse(FileWithSecondStage(c.edit), "bad.json");
        EXPECT_FALSE(result.ok()) << c.what;
        // Searching backwards from position 0 can match at 0 alone, so this tests that the message
        // starts with the file's name.
        EXPECT_EQ(result.error.rfind("bad.json: ", 0), 0u) << c.what << ": " << result.error;
        EXPECT_NE(result.error.find(c.fragment), std::string::npos)
            << c.what << ": " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    }
}

TEST(StageFileLoader, RejectsAFileOfTheWrongShape) {
    // From no text at all, through broken syntax, to a valid document of the wrong kind. The last
    // row shows that an empty stage is reported by its first missing field, FirstDirections, and
    // not by a list of all ten.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "bad.json: is empty; the file must be one object"},
        {" \n\t", "bad.json: is empty"},
        {"{\"stages\": [", "bad.json: not valid JSON: parse error at line 1"},
        {"{\"stages\": []} trailing", "bad.json: not valid JSON"},
        {"[]", "bad.json: the file must be one object"},
        {"{}", "bad.json: stages: missing"},
        {"{\"stages\": []}", "bad.json: stages: must be a non-empty list of stages"},
        {"{\"stages\": {}}", "bad.json: stages: must be a non-empty list of stages"},
        {"{\"stages\": [1]}", "bad.json: stage 0: must be an object of stage fields"},
        {"{\"stages\": [{}], \"extra\": 1}", "bad.json: \"extra\": unknown field"},
        {"{\"stages\": [{}]}", "bad.json: stage 0: FirstDirections: missing"},
    };
    for (const auto& [text, fragment] : cases) {
        const auto result = StageFileLoader::Parse(text, "bad.json");
        EXPECT_FALSE(result.ok()) << text;
        EXPECT_NE(result.error.find(fragment), std::string::npos) << text << ": " << result.error;
    }
}

// The dump ends with the closing brace of the file's object, so a text that is shorter by even one
// byte is incomplete. That is what allows the loop to expect an error at every length, 0 included.
TEST(StageFileLoader, AnyCutOfAGoodFileIsRejectedCleanly) {
    const std::string good = FileWithSecondStage([](json&) {});
    for (size_t length = 0; length < good.size(); ++length) {
        const auto result = StageFileLoader::Parse(good.substr(0, length), "cut.json");
        EXPECT_EQ(result.error.rfind("cut.json: ", 0), 0u) << "cut at " << length;
    }
    // The uncut text must load, or the rejections above would prove nothing about the cuts.
    EXPECT_TRUE(StageFileLoader::Parse(good, "cut.json").ok());
}

TEST(StageFileLoader, ReadsOnlyARegularFileAndSaysWhyItCannot) {
    const fs::path dir = fs::temp_directory_path() / "lockstep-stage-file";
    // Clears what an earlier run may have left; mkfifo and create_symlink fail on a name that
    // already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "stages.json";
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before it is loaded.
    std::ofstream(file) << FileWithSecondStage([](json&) {});
    EXPECT_TRUE(StageFileLoader::LoadFile(file).ok());

    const fs::path fifo = dir / "fifo.json";
    // Opening a pipe to read normally waits for a writer. None ever comes here, so a loader that
    // opened it that way would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(dir / "empty.json").flush();
    // One byte over the limit, so the size check is tried right at its edge.
    std::ofstream(dir / "huge.json") << std::string(StageFileLoader::MAX_FILE_BYTES + 1, ' ');
    const fs::path locked = dir / "locked.json";
    std::ofstream(locked) << FileWithSecondStage([](json&) {});
    fs::permissions(locked, fs::perms::none);
    // A link to a device that never ends: the check has to look at what the link points to, since
    // reading until the end would not finish.
    fs::create_symlink("/dev/zero", dir / "zero.json");
    const struct {
        fs::path path;
        std::string says;  // after the file's name
    } cases[] = {
        {dir / "missing.json", ": cannot be read: No such file or directory"},
        {file / "inner.json", ": cannot be read: Not a directory"},
        {dir, ": is a directory, not a stage file"},
        {fifo, ": is not a regular file"},  // and no wait for a writer
        {"/dev/null", ": is not a regular file"},
        {dir / "zero.json", ": is not a regular file"},
        {dir / "empty.json", ": is empty"},
        {dir / "huge.json", ": is larger than 4194304 bytes"},
        {locked, ": cannot be read: Permission denied"},
    };
    for (const auto& c : cases) {
        // Root reads a file whatever its permissions.
        if (c.path == locked && access(locked.c_str(), R_OK) == 0) continue;
        const auto result = StageFileLoader::LoadFile(c.path);
        // Compares from the start with the whole path, not just the last name, followed directly
        // by the reason.
        EXPECT_EQ(result.error.rfind(c.path.string() + c.says, 0), 0u) << result.error;
    }
}

// The depth has to be refused while the text is still being scanned. A reader that calls itself
// once per level would run out of stack before it could report anything.
TEST(StageFileLoader, RefusesDeepNestingBeforeAnythingWalksIt) {
    // 100,000 levels, 200 KB: deep enough to exhaust the stack of anything that recurses.
    const std::string deepList = std::string(100'000, '[') + std::string(100'000, ']');
    std::string deepObject;
    for (int i = 0; i < 50'000; ++i) deepObject += "{\"a\":";
    deepObject += "1" + std::string(50'000, '}');
    const std::string stage = GoodStage().dump();
    // Joins the value in as text, because dump recurses and could not write out such a deep value.
    // The field is erased first so that it appears once, then the stage's closing brace is cut off
    // and put back after the new field.
    auto withField = [&](const std::string& field, const std::string& value) {
        json s = GoodStage();
        s.erase(field);
        const std::string text = s.dump();
        return "{\"stages\": [" + text.substr(0, text.size() - 1) + ", \"" + field +
               "\": " + value + "}]}";
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"as a stage", "{\"stages\": [" + stage + ", " + deepList + "]}"},
        {"as a field", withField("FirstDirections", deepList)},
        {"as a list entry", withField("FirstCheckPoints", "[" + deepList + "]")},
        {"of objects", withField("FirstLaneGoal", deepObject)},
        {"unclosed", "{\"stages\": " + std::string(100'000, '[')},
    };
    for (const auto& c : cases) {
        const auto result = StageFileLoader::Parse(c.text, "deep.json");
        // The message gives a line and a column instead of a stage and field, since it is raised
        // before the stages are told apart.
        EXPECT_EQ(result.error.rfind("deep.json: line 1, column ", 0), 0u) << c.what;
        EXPECT_NE(result.error.find(": lists and objects nest at most 8 deep"), std::string::npos)
            << c.what << ": " << result.error;
    }
    // Brackets inside strings are text, and nesting up to the limit gets the ordinary rule.
    const auto inString = StageFileLoader::Parse(
        withField("FirstDirections", "[\"" + std::string(1000, '[') + "\"]"), "deep.json");
    EXPECT_NE(inString.error.find("FirstDirections[0]: \"[[[["), std::string::npos)
        << inString.error;
    // The file's object, the stages list and the stage make three levels and these brackets add
    // five, which is exactly 8. The entry is then judged as a direction, and the message shows two
    // levels of it and shortens the rest.
    const auto atLimit =
        StageFileLoader::Parse(withField("FirstDirections", "[[[[[1]]]]]"), "deep.json");
    EXPECT_NE(atLimit.error.find("FirstDirections[0]: [[…]] is not a direction"), std::string::npos)
        << atLimit.error;
}

// Messages repeat names and values from the file, which can be huge or hold control characters.
// They must come out cut, escaped and valid as UTF-8, whatever the file contains.
TEST(StageFileLoader, QuotesNamesAndValuesShortOnOneValidLine) {
    const std::string longName(1'000'000, 'n');
    // The second entry holds a list inside an object, so the quoting has to shorten by depth as
    // well as by length. Its fields come out as g before r because the json object sorts them.
    const std::vector<std::pair<std::string, json>> lists = {
        {"FirstPosOffset", json(std::vector<int>(100'000, 7))},
        {"Colors", json::array({json::object({{"r", 1}, {"g", json::array({1, 2})}}), "#000000"})},
    };
    const struct {
        const char* what;
        std::string text;
        std::string fileName;
        std::string fragment;
    } cases[] = {
        {"stage field with a line break and a terminal escape",
         FileWithSecondStage([](json& s) { s["Bad\nName\x1B[2J"] = 1; }), "bad.json",
         "bad.json: stage 1: \"Bad\\nName\\u001b[2J\": unknown field"},
        {"check point field with a line break", FileWithSecondStage([](json& s) {
             s["FirstCheckPoints"] = {{{"Idx", 1}, {"TargetColor", "First"}, {"x\ny", 1}}};
         }),
         "bad.json", "stage 1: FirstCheckPoints[0].\"x\\ny\": unknown field"},
        {"a megabyte of field name", FileWithSecondStage([&](json& s) { s[longName] = 1; }),
         "bad.json", "stage 1: \"" + std::string(40, 'n') + "…\": unknown field"},
        {"a long direction", FileWithSecondStage([&](json& s) {
             s["FirstDirections"] = {longName, "Forward", "Forward"};
         }),
         "bad.json", "FirstDirections[0]: \"" + std::string(40, 'n') + "…\" is not a direction"},
        {"a long list", FileWithSecondStage([&](json& s) { s[lists[0].first] = lists[0].second; }),
         "bad.json", "FirstPosOffset: must be [x, y, z], three finite numbers, not [7, 7, "},
        {"an object in a list",
         FileWithSecondStage([&](json& s) { s[lists[1].first] = lists[1].second; }), "bad.json",
         "Colors[0]: {\"g\": […], \"r\": 1} is not a colour"},
        {"a file name with a line break and a stray byte", "[]", "a\nb\xFF.json",
         "a\\nb\xEF\xBF\xBD.json: the file must be one object"},
        {"a string that is not UTF-8", "{\"stages\": [\"\xFF\x1B\"]}", "bad.json",
         "bad.json: not valid JSON: parse error at line 1, column 14"},
        {"a long string the parser stops in", "{\"stages\": [\"" + longName + "\x01\"]}",
         "bad.json", "bad.json: not valid JSON: parse error at line 1, column "},
    };
    for (const auto& c : cases) {
        const auto result = StageFileLoader::Parse(c.text, c.fileName);
        // The message printed on a failure is cut to 300 characters, so a missing limit does not
        // flood the log with a megabyte of n.
        EXPECT_NE(result.error.find(c.fragment), std::string::npos)
            << c.what << ": " << result.error.substr(0, 300);
        EXPECT_LT(result.error.size(), 300u) << c.what;
        for (const char byte : result.error) {
            // Plain char may be signed, and then the bytes of the ellipsis would be negative and
            // fail the comparison with 0x20.
            const auto b = static_cast<unsigned char>(byte);
            ASSERT_TRUE(b >= 0x20 && b != 0x7F) << c.what << ": one line, no control characters";
        }
        // By default dump throws on a string that is not valid UTF-8, so it serves as the check;
        // its output is not needed.
        EXPECT_NO_THROW(static_cast<void>(json(result.error).dump())) << c.what << ": UTF-8";
    }
}

TEST(StageFileLoader, RefusesSizesFarBeyondAnyRealStage) {
    auto steps = [](size_t count) { return std::vector<std::string>(count, "Forward"); };
    // All the pieces get the same index, which is within range, so nothing but their number can be
    // at fault.
    auto pieces = [](int count, int idx) {
        return std::vector<json>(static_cast<size_t>(count),
                                 {{"Idx", idx}, {"TargetColor", "First"}});
    };
    const struct {
        const char* what;
        std::string text;
        std::string fragment;
    } cases[] = {
        {"a file over 4 MiB", FileWithSecondStage([](json&) {}) + std::string(4 << 20, ' '),
         "bad.json: is larger than 4194304 bytes, the most a stage file may hold"},
        {"1,001 steps", FileWithSecondStage([&](json& s) {
             s["FirstDirections"] = s["SecondDirections"] = steps(1001);
         }),
         "bad.json: stage 1: FirstDirections: has 1001 steps; a lane has at most 1000"},
        {"10,001 stages", json{{"stages", std::vector<int>(10'001, 1)}}.dump(),
         "bad.json: stages: has 10001 stages; a file holds at most 10000"},
        {"a check point more than the tiles",
         FileWithSecondStage([&](json& s) { s["SecondCheckPoints"] = pieces(5, 1); }),
         "bad.json: stage 1: SecondCheckPoints: has 5 entries; a lane of 3 steps has room for "
         "at most 4, one per tile"},
        {"a hover check point more than the gaps",
         FileWithSecondStage([&](json& s) { s["FirstHoverCheckPoints"] = pieces(4, 1); }),
         "bad.json: stage 1: FirstHoverCheckPoints: has 4 entries; a lane of 3 steps has room "
         "for at most 3, one per gap between tiles"},
    };
    for (const auto& c : cases) {
        const auto result = StageFileLoader::Parse(c.text, "bad.json");
        EXPECT_EQ(result.error.rfind(c.fragment, 0), 0u) << c.what << ": " << result.error;
    }
    // The limits themselves load: a 1,000-step stage full of pieces, as the benchmark plays.
    const auto full = StageFileLoader::Parse(FileWithSecondStage([&](json& s) {
                                                 s["FirstDirections"] = steps(1000);
                                                 s["SecondDirections"] = steps(1000);
                                                 s["FirstCheckPoints"] = pieces(1001, 1000);
                                                 s["SecondHoverCheckPoints"] = pieces(1000, 1);
                                             }),
                                             "full.json");
    EXPECT_TRUE(full.ok()) << full.error;
}

TEST(StageFileLoader, ShippedStagesLoadAndCanBeCleared) {
    const auto result = StageFileLoader::LoadFile(RepoRoot() / StageFileLoader::DEFAULT_FILE);
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_GE(result.stages.GetStageCount(), 5);
    // An empty result differs from 0 as well, so this also requires that the first stage can be
    // cleared.
    EXPECT_EQ(SwapsToClear(*result.stages.GetStageData(0)), 0) << "the first stage needs no swap";
    for (int id = 1; id < result.stages.GetStageCount(); ++id) {
        const std::optional<int> swaps = SwapsToClear(*result.stages.GetStageData(id));
        // Has to stop the test, because the next line reads the value and an empty optional has
        // none.
        ASSERT_TRUE(swaps.has_value()) << "stage " << id << " cannot be cleared";
        EXPECT_GE(*swaps, 1) << "stage " << id << " teaches tapping";
    }
}
