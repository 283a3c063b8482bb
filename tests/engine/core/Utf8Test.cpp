/*
 * Feeds byte strings to the text functions and compares the exact bytes that come back. Printable
 * escapes control characters, replaces invalid UTF-8 and can cut to a number of characters; Quote
 * gives the same treatment inside a JSON string literal.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

using engine::Utf8;

TEST(Utf8, PrintableTextIsValidUtf8OnOneLine) {
    const struct {
        const char* what;
        // A hex escape takes in every hex digit after it, so a literal with a digit next is split
        // in two.
        std::string text;
        std::string printable;
    } cases[] = {
        {"plain text is kept", "stages.json", "stages.json"},
        {"valid multi-byte text is kept", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2",
         "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2"},
        {"line breaks and tabs", "a\nb\rc\td", "a\\nb\\rc\\td"},
        {"terminal escapes", "\x1B[2Jx\x7F", "\\u001b[2Jx\\u007f"},
        {"C1 control and line separator",
         "\xC2\x9B"
         "1m\xE2\x80\xA8",
         "\\u009b1m\\u2028"},
        {"a stray byte", "a\xFFz", "a\xEF\xBF\xBDz"},
        {"a sequence cut short", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"quotes and backslashes are plain text", "a\"b\\c", "a\"b\\c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Printable(c.text), c.printable) << c.what;
    }
}

TEST(Utf8, LongTextIsCutByCharactersWithAnEllipsis) {
    EXPECT_EQ(Utf8::Printable("abcdef", 3), "abc\xE2\x80\xA6");
    EXPECT_EQ(Utf8::Printable("abc", 3), "abc") << "nothing cut, no ellipsis";
    // The limit counts characters, not bytes: two of these take four bytes, and the ellipsis comes
    // on top of the limit.
    EXPECT_EQ(Utf8::Printable("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9\xE2\x80\xA6")
        << "never inside a character";
    EXPECT_EQ(Utf8::Quote(std::string(10'000'000, 'x'), 4), "\"xxxx\xE2\x80\xA6\"");
}

TEST(Utf8, QuoteGivesAJsonStringLiteral) {
    EXPECT_EQ(Utf8::Quote(""), "\"\"");
    EXPECT_EQ(Utf8::Quote("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // The length is passed because the text holds a NUL, at which a plain C string would end; all
    // 8 characters must arrive.
    EXPECT_EQ(Utf8::Quote(std::string("nul\0\x1B[m\n", 8)), "\"nul\\u0000\\u001b[m\\n\"");
    EXPECT_EQ(Utf8::Quote("bad\xFF"), "\"bad\xEF\xBF\xBD\"");
}
