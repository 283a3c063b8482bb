/*
 * Feeds spellings and name@time arguments to the parsers and compares both the returned verdict
 * and the value written through the reference. One table drives ParseNumber and ParseInt over the
 * same text, so a row shows where the two agree and where only the wider one accepts. The
 * timed-name test then covers how a name and a time are cut apart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ArgumentValues.h"

using engine::ArgumentValues;

namespace {

struct Case {
    std::string text;
    // A row may set this and leave whole empty, as "1.5" does, but no row does the reverse.
    std::optional<double> number;  // what ParseNumber reads, if it accepts
    std::optional<int> whole;      // what ParseInt reads, if it accepts
};

}  // namespace

// Every program reads its numbers through these two, so a spelling is either a number to all
// of them or to none: a time and a stage index never disagree about "+1" or " 1".
TEST(ArgumentValues, OneStrictDecimalGrammarForTimesAndIndexes) {
    // The last row gives std::string a length of 2 so that the zero byte stays in the text. Built
    // from a plain literal it would stop at that byte and become the valid "1".
    const std::vector<Case> cases = {
        {"0", 0, 0},
        {"3", 3, 3},
        {"007", 7, 7},
        {"-2", -2, -2},
        {"1.5", 1.5, std::nullopt},
        {"3.0", 3, std::nullopt},
        {"1e3", 1000, std::nullopt},
        {"2.5E-1", 0.25, std::nullopt},
        {"1e+2", 100, std::nullopt},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483648.0, -2147483647 - 1},
        {"2147483648", 2147483648.0, std::nullopt},  // beyond an int
        {"99999999999999999999", 1e20, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"\t1", std::nullopt, std::nullopt},
        {"\n1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"0x1p3", std::nullopt, std::nullopt},
        {"1.", std::nullopt, std::nullopt},
        {".5", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"1e+", std::nullopt, std::nullopt},
        {"1s", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"infinity", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"--1", std::nullopt, std::nullopt},
        {std::string("1\0", 2), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a parser that returns true without writing its result fails the
        // value check.
        double d = -99;
        int i = -99;
        // The quote printed before the text makes a leading blank, or an empty text, visible in a
        // failure message.
        EXPECT_EQ(ArgumentValues::ParseNumber(c.text, d), c.number.has_value()) << '"' << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(d, *c.number) << c.text;
        }
        EXPECT_EQ(ArgumentValues::ParseInt(c.text, i), c.whole.has_value()) << '"' << c.text;
        if (c.whole) {
            EXPECT_EQ(i, *c.whole) << c.text;
        }
    }
}

TEST(ArgumentValues, ATimedNameSplitsAtTheLastAt) {
    std::string name;
    double time = -1;
    EXPECT_TRUE(ArgumentValues::ParseTimedName("a@b@2.5", name, time));
    EXPECT_EQ(name, "a@b");
    EXPECT_EQ(time, 2.5);
    for (const char* bad :
         {"Play", "@1", "Play@", "Play@-1", "Play@x", "Play@+1", "Play@ 1", "Play@0x1"}) {
        // These fail for different reasons: no @, an empty name, an empty time, a negative time
        // (though ParseNumber accepts "-2"), and then spellings the number grammar refuses.
        EXPECT_FALSE(ArgumentValues::ParseTimedName(bad, name, time)) << bad;
    }
}
