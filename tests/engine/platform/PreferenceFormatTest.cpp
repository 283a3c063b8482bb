/*
 * Checks the text form of a preference store: a version 2 JSON document that is written and read,
 * and an older line format that is read here but not written. One set of awkward values,
 * FixtureValues, is compared with an old file on disk and sent through a full write and read.
 * Hand-written files and exact output fragments pin down the format itself, independent of the
 * writer and reader agreeing with each other. The last test feeds in broken files and checks both
 * the reason given and the shape of the message. Read returns an empty string on success and
 * otherwise one line that describes the problem.
 */
#include "engine/platform/PreferenceFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

using Values = PreferenceStore::Values;

// Copies the bytes, because comparing floats by value would call a NaN unequal to itself and -0
// equal to 0.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The reverse of Bits, used to make NaNs with a chosen payload, such as 0x7fc12345, that no
// literal can spell.
float FromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Floats by bits, so -0 and NaN payloads count.
void ExpectSameValues(const Values& actual, const Values& expected) {
    // Equal sizes, together with every expected key being found below, mean that there are no
    // extra keys either.
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [key, value] : expected) {
        // Some keys aren't valid UTF-8, and dump() throws on those by default; the replace handler
        // keeps the trace usable.
        SCOPED_TRACE("key " + nlohmann::json(key).dump(-1, ' ', false,
                                                       nlohmann::json::error_handler_t::replace));
        const auto found = actual.find(key);
        // In a helper, ASSERT leaves just the helper, so the calling test carries on. Here it
        // prevents dereferencing end().
        ASSERT_NE(found, actual.end());
        // The types must match before std::get runs, which would throw on the wrong alternative;
        // it also stops an int 2 from passing as a float 2.0.
        ASSERT_EQ(found->second.index(), value.index());
        if (const float* real = std::get_if<float>(&value)) {
            EXPECT_EQ(Bits(std::get<float>(found->second)), Bits(*real));
        } else {
            EXPECT_EQ(found->second, value);
        }
    }
}

// What the line-format writer was given for the fixture file.
Values FixtureValues() {
    // The strings with a NUL carry an explicit length, since a plain literal would end at that
    // byte: "a\0b\x01\x1f\x7f" counts 6. This list must stay in step with prefs-v1.txt, because
    // the first test expects the file to hold exactly these entries.
    return {
        {"STAGE_ID", 4},
        {"UNLOCKED_STAGE", 7},
        {"AD_INTERSTITIAL_COUNT", 0},
        {"WAS_REVIEW_BOOL", 1},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"negative", -42},
        {"", 5},
        {"key with \"quotes\", spaces,\ta tab and a\nnewline", 8},
        {"clé 日本", 9},
        {"tenth", 0.1f},
        {"one and a half", 1.5f},
        {"zero", 0.0f},
        {"negative zero", -0.0f},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"quiet nan", std::numeric_limits<float>::quiet_NaN()},
        {"nan with payload", FromBits(0x7fc12345)},
        {"negative nan", FromBits(0xffc00001)},
        {"signalling nan", FromBits(0x7f800001)},
        {"empty", std::string()},
        {"quotes", std::string("say \"hi\" and \"\"")},
        {"backslashes", std::string("C:\\games\\")},
        {"escape lookalike", std::string("\\n is not a newline, \\x41 is not A")},
        {"line breaks", std::string("one\ntwo\r\nthree\tfour\n")},
        {"nul and control bytes", std::string("a\0b\x01\x1f\x7f", 6)},
        {"utf-8", std::string("héllo, 日本語, 🎮")},
        {"invalid utf-8", std::string("\xff\xfe\x80 \xc3")},
        {"file syntax", std::string("lockstep-prefs 1\nend\n# not a comment")},
        {"padding", std::string("  spaced  ")},
        {"\xff raw key byte", std::string("x")},
    };
}

// Shared by the tests below; the name is written into each file and checked again on reading.
const PreferenceFormat FORMAT("lockstep-prefs");

TEST(PreferenceFormatTest, ReadsAStoreWrittenByTheLineFormatWriter) {
    // Binary mode keeps the line ends as they are on disk, so the reader sees the same bytes on
    // each platform.
    std::ifstream in(
        std::string(LOCKSTEP_SOURCE_DIR) + "/tests/engine/platform/fixtures/prefs-v1.txt",
        std::ios::binary);
    ASSERT_TRUE(in) << "fixture missing";
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Values read;
    ASSERT_EQ(FORMAT.Read(text, read), "");
    ExpectSameValues(read, FixtureValues());

    // The name comes from the program: another program's old files are not ours.
    EXPECT_NE(PreferenceFormat("other-prefs").Read(text, read), "");
}

TEST(PreferenceFormatTest, RoundTripsEveryValueExactlyAsValidUtf8Json) {
    Values values = FixtureValues();
    // Bytes at the edges of UTF-8: only well-formed text may go into the document as text.
    const std::vector<std::string> edges = {
        "\xc0\xaf",          // overlong slash
        "\xe0\x80\xaf",      // overlong, three bytes
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf4\x8f\xbf\xbf",  // U+10FFFF itself, valid
        "\xef\xbf\xbd",      // the replacement character, valid
        "\xe6\x97",          // cut off
        "\x80",              // a lone continuation byte
        std::string(1, '\0'),
    };
    // Each sequence is used both as a value and at the front of a key, since the two are encoded
    // separately. The index keeps the names distinct: sequence 0 gives the key "edge 0" and a
    // second key that ends in " as key 0".
    for (std::size_t i = 0; i < edges.size(); ++i) {
        values.emplace("edge " + std::to_string(i), edges[i]);
        values.emplace(edges[i] + " as key " + std::to_string(i), static_cast<int>(i));
    }
    const std::string text = FORMAT.Write(values);
    // The parser also refuses malformed UTF-8, so this proves that no raw bad byte got into the
    // text.
    EXPECT_TRUE(nlohmann::json::accept(text)) << text;

    Values read;
    ASSERT_EQ(FORMAT.Read(text, read), "");
    ExpectSameValues(read, values);
    // Equal text means that order and spelling depend on the values alone, so a load followed by a
    // save gives the same file.
    EXPECT_EQ(FORMAT.Write(read), text) << "writing what was read changes nothing";
}

// Written by hand, so a fault shared by the writer and the reader cannot hide here.
TEST(PreferenceFormatTest, ReadsHandWrittenFilesOfBothFormats) {
    // One expectation serves both files. In the line format a float is given by its bits:
    // 0x3fc00000 is 1.5 and 0x40000000 is 2.0.
    const Values expected = {
        {"volume", -7},
        {"look sensitivity", 1.5f},
        {"whole", 2.0f},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"name", std::string("Ann \"A\" A\n")},
        {"raw", std::string("\xff\x00", 2)},
        {"\xfe", 1},
    };
    // These files use freedoms the writer's own output may not show: comments, blank lines and
    // \x41 for A in the line format; leading space, fields in another order and upper-case hex in
    // the document. "whole" is written as 2 in the document and must still come back as a float,
    // because the field name sets the type and not the look of the number.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"lines",
         "lockstep-prefs 1\n"
         "# the player's settings\n"
         "int \"volume\" -7\n"
         "\n"
         "float \"look sensitivity\" 0x3fc00000 # 1.5\n"
         "float \"whole\" 0x40000000\n"
         "float \"minus infinity\" 0xff800000\n"
         "string \"name\" \"Ann \\\"A\\\" \\x41\\n\"   # trailing note\n"
         "string \"raw\" \"\\xff\\x00\"\n"
         "int \"\\xfe\" 1\n"
         "end\n"},
        {"document",
         " {\"version\": 2, \"format\": \"lockstep-prefs\",\n"
         "  \"entries\": [\n"
         "    {\"key\": \"volume\", \"int\": -7},\n"
         "    {\"float\": 1.5, \"key\": \"look sensitivity\"},\n"
         "    {\"key\": \"whole\", \"float\": 2},\n"
         "    {\"key\": \"minus infinity\", \"float\": \"0xFF800000\"},\n"
         "    {\"key\": \"name\", \"string\": \"Ann \\\"A\\\" \\u0041\\n\"},\n"
         "    {\"key\": \"raw\", \"bytes\": \"FF00\"},\n"
         "    {\"keyBytes\": \"fe\", \"int\": 1}\n"
         "  ]}\n"},
    };
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        Values read;
        ASSERT_EQ(FORMAT.Read(text, read), "");
        ExpectSameValues(read, expected);
    }
}

TEST(PreferenceFormatTest, KeepsWhatJsonCannotHoldAsBitsAndBytes) {
    // JSON has no NaN or infinity and its text must be valid UTF-8, so such floats become a string
    // with their bits and such strings become hex under "bytes".
    const std::string text = FORMAT.Write({
        {"nan", FromBits(0x7fc12345)},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"negative zero", -0.0f},
        {"tenth", 0.1f},
        {"raw", std::string("\xff\xfe")},
        {"\x80", std::string("text")},
    });
    EXPECT_NE(text.find("{\"key\":\"nan\",\"float\":\"0x7fc12345\"}"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"key\":\"infinity\",\"float\":\"0x7f800000\"}"), std::string::npos);
    // Negative zero is an ordinary JSON number and needs no bits, but its sign has to be written
    // out.
    EXPECT_NE(text.find("{\"key\":\"negative zero\",\"float\":-0.0}"), std::string::npos);
    // The float as a double, digit for digit, so reading it back gives the same bits.
    EXPECT_NE(text.find("{\"key\":\"tenth\",\"float\":0.10000000149011612}"), std::string::npos);
    EXPECT_NE(text.find("{\"key\":\"raw\",\"bytes\":\"fffe\"}"), std::string::npos);
    // Key and value choose their form independently: a key that isn't UTF-8 moves to "keyBytes"
    // while its plain text value stays a "string".
    EXPECT_NE(text.find("{\"keyBytes\":\"80\",\"string\":\"text\"}"), std::string::npos);
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(text.rfind("{\"format\":\"lockstep-prefs\",\"version\":2,\"entries\":[\n", 0), 0u);
}

TEST(PreferenceFormatTest, RefusesBrokenFilesNamingTheRuleAndThePlace) {
    const std::string header = "lockstep-prefs 1\n";
    const std::string good = "int \"volume\" 3\n";
    // The list is left open here; a case closes it with "]}" unless the missing end is the fault
    // it tests.
    const std::string doc = "{\"format\":\"lockstep-prefs\",\"version\":2,\"entries\":[";
    // Far longer than a message may be, so a reader that quotes a key or word in full fails the
    // length check below.
    const std::string longKey(100000, 'k');
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // Part of the message that says what was wrong.
    };
    // The numeric cases sit just past the edge: 2147483648 is one above the largest int,
    // -2147483649 one below the smallest, and 1e39 exceeds the largest float of about 3.4e38.
    // "0x7f80000" has seven digits where eight are needed. The hex key "61" is the letter a, so
    // duplicates must be found on the decoded key and not on its spelling. The nesting case opens
    // 1048576 brackets, which a recursive reader without a depth limit could pay for with its
    // stack.
    const std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"not a store at all", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not valid JSON"},
        {"other shape", "{\"volume\": 3}\n", "unknown field"},
        {"other program", "{\"format\":\"x\",\"version\":2,\"entries\":[]}", "format:"},
        {"newer version", "{\"format\":\"lockstep-prefs\",\"version\":3,\"entries\":[]}",
         "version:"},
        {"entries not a list", "{\"format\":\"lockstep-prefs\",\"version\":2,\"entries\":{}}",
         "entries:"},
        {"cut short", doc + "{\"key\":\"a\",\"int\":1}", "not valid JSON"},
        {"trailing text", doc + "]} x", "not valid JSON"},
        {"entry not an object", doc + "1]}", "entries[0]: must be an object"},
        {"entry without a value", doc + "{\"key\":\"a\",\"keyBytes\":\"61\"}]}",
         "entries[0]: has no value"},
        {"entry with three fields", doc + "{\"key\":\"a\",\"int\":1,\"float\":1}]}",
         "entries[0]: must have exactly two fields"},
        {"entry without a key", doc + "{\"int\":1,\"float\":1}]}", "entries[0]: has neither"},
        {"key not a string", doc + "{\"key\":1,\"int\":1}]}", "key must be a string"},
        {"unknown value type", doc + "{\"key\":\"a\",\"bool\":true}]}", "has no value"},
        {"int with a fraction", doc + "{\"key\":\"a\",\"int\":2.5}]}", "whole number"},
        {"int out of range", doc + "{\"key\":\"a\",\"int\":2147483648}]}", "whole number"},
        {"int below range", doc + "{\"key\":\"a\",\"int\":-2147483649}]}", "whole number"},
        {"int as text", doc + "{\"key\":\"a\",\"int\":\"3\"}]}", "whole number"},
        {"float out of range", doc + "{\"key\":\"a\",\"float\":1e39}]}", "range of a float"},
        {"float as a word", doc + "{\"key\":\"a\",\"float\":\"inf\"}]}", "its bits"},
        {"float bits too short", doc + "{\"key\":\"a\",\"float\":\"0x7f80000\"}]}", "its bits"},
        {"string not text", doc + "{\"key\":\"a\",\"string\":5}]}", "string must be a string"},
        {"odd hex", doc + "{\"key\":\"a\",\"bytes\":\"fff\"}]}", "pairs of hex digits"},
        {"not hex", doc + "{\"keyBytes\":\"zz\",\"int\":1}]}", "pairs of hex digits"},
        {"duplicate key", doc + "{\"key\":\"a\",\"int\":1},{\"keyBytes\":\"61\",\"int\":2}]}",
         "entries[1]: key \"a\" appears twice"},
        {"duplicate long key",
         doc + "{\"key\":\"" + longKey + "\",\"int\":1},{\"key\":\"" + longKey + "\",\"int\":2}]}",
         "appears twice"},
        {"invalid utf-8 in the text", doc + "{\"key\":\"\xff\",\"int\":1}]}", "not valid JSON"},
        // The parser's message quotes the bytes it stopped at, DEL and NUL included.
        {"control bytes where the parser stops", doc + "{\"k\x7f" + std::string(1, '\0'),
         "not valid JSON"},
        {"duplicate key with DEL and a C1 control",
         doc + "{\"key\":\"a\x7f\xc2\x85\",\"int\":1},{\"key\":\"a\x7f\xc2\x85\",\"int\":2}]}",
         "appears twice"},
        {"deep nesting", doc + std::string(1 << 20, '['), "nested deeper than"},
        {"lines cut after an entry", header + good, "truncated"},
        {"lines cut inside a line", header + good + "string \"name\" \"An", "line 3"},
        {"lines with a string for an int", header + "int \"volume\" \"loud\"\nend\n", "line 2"},
        {"lines int out of range", header + "int \"volume\" 2147483648\nend\n", "line 2"},
        {"lines float as decimal", header + good + "float \"look\" 1.5\nend\n", "line 3"},
        {"lines unknown type", header + good + "bool \"on\" 1\nend\n", "line 3"},
        {"lines unknown escape", header + good + "string \"name\" \"a\\qb\"\nend\n", "line 3"},
        {"lines unclosed quote", header + good + "string \"name\" \"abc\nend\n", "line 3"},
        {"lines backslash at end", header + good + "string \"name\" \"abc\\\nend\n", "line 3"},
        {"lines raw control byte", header + good + "string \"name\" \"a\tb\"\nend\n", "line 3"},
        {"lines junk after value", header + good + "int \"lives\" 3 4\nend\n", "line 3"},
        {"lines duplicate key", header + good + good + "end\n", "line 3"},
        {"lines after end", header + "end\n" + good, "line 3"},
        {"lines long bad word", header + "int \"a\" " + longKey + "\nend\n", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values read;
        const std::string problem = FORMAT.Read(c.text, read);
        // An empty result, meaning that the file was accepted, fails here too, since each case
        // expects some text.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // One short printable line of valid UTF-8, whatever the file held.
        EXPECT_EQ(Utf8::Printable(problem), problem);
        EXPECT_LT(problem.size(), 300u) << problem;
        // dump() throws on malformed UTF-8, so a message cut in the middle of a character would be
        // caught here.
        EXPECT_NO_THROW(nlohmann::json(problem).dump()) << problem;
    }
}

}  // namespace
}  // namespace engine
