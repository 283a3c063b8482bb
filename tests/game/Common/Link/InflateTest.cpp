/*
 * Feeds raw deflate streams to the decoder and checks both sides of its result: the bytes on
 * success, the error text on refusal. Fixed hex streams are used for format rules, so those tests
 * do not depend on this program's own encoder. Only the size limit test compresses its data with
 * Deflate, because it needs valid streams whose exact output length is known. Decompress takes
 * that limit as its second argument.
 */
#include "game/Common/Link/Inflate.h"

#include <gtest/gtest.h>

#include <string>

#include "game/Common/Link/Deflate.h"

using lockstep::Inflate;

namespace {

// Reads two digits at a time, so "0300" becomes the two bytes 3 and 0. An odd digit at the end
// would be dropped, and an empty string gives no bytes, which serves as the case with no data.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The remainders repeat every 97 numbers, since i and i + 97 have the same square modulo 97. This
// gives text with varied digits at first and long repeats further back, for example 10 * 10 % 97 =
// 3 and again 3 at i = 107.
std::string Squares() {
    std::string text;
    for (int i = 0; i < 300; ++i) text += std::to_string(i * i % 97) + ",";
    return text;
}

}  // namespace

// Streams another encoder wrote (python3's zlib, wbits=-15), covering every block type, a
// stream of two blocks and copies that overlap what they write.
TEST(Inflate, ReadsStreamsFromAnotherEncoder) {
    const std::string stage =
        R"({"stages": [{"FirstDirections": ["Right", "Right", "Up", "Up", "Right", "Up"], )"
        R"("SecondDirections": ["Up", "Right", "Right", "Up", "Up", "Right"], "FirstCheckPoints": )"
        R"([{"Idx": 2, "Type": "First"}], "SecondCheckPoints": [], "FirstHoverCheckPoints": [], )"
        R"("SecondHoverCheckPoints": [{"Idx": 4, "Type": "Second"}]}]})";
    // Twenty copies of ten characters make 200 bytes, which the stream below holds in 13, nearly
    // all of it by copying earlier output.
    std::string ticks;
    for (int i = 0; i < 20; ++i) ticks += "tick tock ";
    const struct {
        const char* what;
        std::string data;
        const char* hex;
    } cases[] = {
        {"nothing", "", "0300"},
        {"one letter", "a", "4b0400"},
        {"repeats, fixed codes", ticks, "2bc94cce5628c90711439a0500"},
        {"a stored block", "Lockstep stored block",
         "011500eaff4c6f636b737465702073746f72656420626c6f636b"},
        {"a copy overlapping itself", std::string(300, 'x'), "aba81805c40200"},
        {"a stage, fixed codes", stage,
         "ab562a2e494c4f2d56b25288ae5672cb2c2a2e71c92c4a4d2ec9cccf030b2a0565a6679428e9282018a105"
         "08125930164805a726e7e7a5a01981a6148f412023c08e70ce484dce0ec8cfcc2b813acd33a502c83002ca"
         "875416a4029910754ab5085bd1f4c0cdf2c82f4b2dc22209d1854d16669d09927510d540fb801000"},
        {"dynamic codes, no matches", "abracadabra abracadabra",
         "05c1310100000803a02a56639a60fd0f416a9dd448ad937a"},
        {"dynamic codes and matches", Squares(),
         "ed90db8dc5200c051b9a8fd80603fd37b60325ecf795229484f3fe080687687252cd38f46007450ec6622549"
         "059d1c11c5fa88641647b45c057c1fcc8f4d4f72b1377390c9564da94904bb69199b4a4224a7d89375589ef5"
         "9ef7e94faffa82844a9026399e90728a2aad81369a69b9afb9116e9078a1fa0634a6618d6cf07e25f2d6b194"
         "d5ea96b4aa85eb957782e316c1f7dbe4b7c9ff37f903"},
        {"two blocks, the first one not last", "first half, second half",
         "4acb2c2a2e51c848cc49d35100000000ffff2b4e4dcecf4b017300"},
    };
    for (const auto& c : cases) {
        // The limit of 1 << 20 bytes is far above every expected output here, so a failure points
        // to the decoding and not to the limit.
        const Inflate::Result result = Inflate::Decompress(FromHex(c.hex), 1 << 20);
        EXPECT_TRUE(result.ok()) << c.what << ": " << result.error;
        EXPECT_EQ(result.bytes, c.data) << c.what;
    }
}

// Each breaks one rule of the format (hand-made; python3's zlib refuses each of them too).
TEST(Inflate, RefusesEveryMalformedStreamWithItsRule) {
    // Each rule is only a part of the expected message, because the decoder may put the byte
    // position in front of it. Where the position itself matters, as in "at byte 2: 1 bytes after
    // the last block", the entry includes it.
    const struct {
        const char* what;
        const char* hex;
        const char* rule;
    } cases[] = {
        {"no data at all", "", "at byte 0: the data ends inside a block"},
        {"cut short", "4b", "at byte 1: the data ends inside a block"},
        {"a block that is not last, and no more", "4a0400", "at byte 3: the data ends inside"},
        {"block type 3", "07", "a block of the reserved type 3"},
        {"a stored length against its complement", "011500eaef4c6f",
         "a stored block's length and its complement disagree"},
        {"a stored block cut short", "011500eaff4c6f", "the data ends inside a stored block"},
        {"a stored length cut short", "011500", "the data ends inside a stored block's length"},
        {"bytes after the last block", "030000", "at byte 2: 1 bytes after the last block"},
        {"a distance before the start", "030200", "a distance of 1 back from byte 0"},
        {"length code 286", "4b1c03", "the unused length code 286"},
        {"distance code 30", "4b043e", "the unused distance code 30"},
        {"287 literal codes", "f5009204", "287 literal and 1 distance codes, more than there are"},
        {"31 distance codes", "051e9204", "257 literal and 31 distance codes"},
        {"an over-subscribed code-length code", "05009204", "an over-subscribed code-length code"},
        {"an incomplete code-length code", "05002401", "an incomplete code-length code"},
        {"a repeat before the first length", "05000224",
         "a repeat of the previous code length before the first"},
        {"lengths repeated past the last code", "05208020ffff01",
         "code lengths repeated past the last code"},
        {"no end of block",
         "05c00104000000009001000000000000000000000000000000000000000000000000000000000000000"
         "1",
         "a block whose code has no end of block"},
        {"an incomplete literal code",
         "0580010400000040060000000000000000000000000000000000000000000000000000000000000002",
         "an incomplete literal code"},
        {"a match in a block without distance codes",
         "0dc00108000000801055555555555555555555555555555555555555555555555555555555555555"
         "5555555555555555555555555555555555555555555555555555555555555555d567",
         "a distance code in a block that has none"},
    };
    for (const auto& c : cases) {
        const Inflate::Result result = Inflate::Decompress(FromHex(c.hex), 1 << 20);
        EXPECT_FALSE(result.ok()) << c.what;
        // A refused stream must not hand back the part decoded before the error, so a caller
        // cannot take half a result for a whole one.
        EXPECT_TRUE(result.bytes.empty()) << c.what;
        EXPECT_NE(result.error.find(c.rule), std::string::npos) << c.what << ": " << result.error;
        // The message has to stay on one line, whatever the stream held.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << c.what;
    }
}

// A few bytes that stand for far more (a megabyte of one letter) stop at the bound, however
// the output grows: by literals, by copies or by stored bytes.
TEST(Inflate, NeverGrowsPastItsBound) {
    const std::string big(1 << 20, 'a');
    std::string noise;
    // Unsigned arithmetic wraps at 32 bits, so the sequence is the same in every run. Starting
    // from 1, the first step gives 1103527590, whose top byte is 65. The top byte is used because
    // the low bits of such a generator repeat after very few steps.
    for (uint32_t x = 1; noise.size() < 70000;) {
        x = x * 1103515245 + 12345;
        noise.push_back(static_cast<char>(x >> 24));
    }
    // The three inputs grow the output in different ways: the single letter mostly by copies, the
    // noise by stored bytes and "abc" by literals. Each way needs its own check against the limit.
    for (const std::string& data : {big, noise, std::string("abc")}) {
        const std::string stream = lockstep::Deflate::Compress(data);
        // The limit is inclusive: "abc" passes with a limit of 3 and is refused with 2, with "more
        // than 2 bytes" in the message. The subtraction below relies on none of the inputs being
        // empty, as a size of zero would wrap around.
        EXPECT_TRUE(Inflate::Decompress(stream, data.size()).ok()) << data.size();
        const Inflate::Result over = Inflate::Decompress(stream, data.size() - 1);
        EXPECT_FALSE(over.ok()) << data.size();
        EXPECT_NE(over.error.find("the data holds more than " + std::to_string(data.size() - 1) +
                                  " bytes"),
                  std::string::npos)
            << over.error;
    }
}
