/*
 * Checks the encoder and decoder against fixed vectors, against each other for many lengths, and
 * then the decoder alone on text it must refuse. Decode returns the bytes and reports a refusal
 * through its error argument.
 */
#include "game/Common/Link/Base64Url.h"

#include <gtest/gtest.h>

#include <string>

using lockstep::Base64Url;

// The alphabet's test vectors, with the two characters that differ from plain base64.
TEST(Base64Url, WritesTheUrlSafeAlphabetWithoutPadding) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg"},
        {"fo", "Zm8"},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg"},
        {"fooba", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "-_-_"},
        {std::string("\0\0", 2), "AAA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Url::Encode(c.bytes), c.text);
        std::string error;
        EXPECT_EQ(Base64Url::Decode(c.text, error), c.bytes) << c.text << ": " << error;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    // Lengths 0 to 256 cover each remainder modulo 3, so full groups and both kinds of short
    // ending are tried.
    for (size_t n = 0; n <= all.size(); ++n) {
        std::string error;
        EXPECT_EQ(Base64Url::Decode(Base64Url::Encode(all.substr(0, n)), error), all.substr(0, n));
    }
}

// Only the form Encode writes is read, so one list has one link.
TEST(Base64Url, RefusesAnyOtherForm) {
    // Positions in the messages count from 1: in "Zg==" the first "=" is character 3. "Zg" and
    // "Zh" would both give "f", since the last character has four spare bits; "g" is 32 and leaves
    // them zero, while "h" is 33 and sets one.
    const struct {
        const char* text;
        const char* rule;
    } cases[] = {
        {"Zg==", "character 3 (\"=\") is not base64url"},
        {"Zm9v+g", "character 5 (\"+\") is not base64url"},
        {"Zm9v/g", "character 5 (\"/\") is not base64url"},
        {"Zm 9vA", "character 3 (\" \") is not base64url"},
        {"Zm9v\nA", "character 5 (\"\\n\") is not base64url"},
        {"Z", "1 characters, which no bytes encode to"},
        {"Zm9vY", "5 characters, which no bytes encode to"},
        {"Zh", "the last character carries bits beyond the data"},
        {"Zm9", "the last character carries bits beyond the data"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Base64Url::Decode(c.text, error)) << c.text;
        EXPECT_EQ(error, c.rule) << c.text;
    }
}
