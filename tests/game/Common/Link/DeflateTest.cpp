#include "game/Common/Link/Deflate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/Common/Link/Inflate.h"

using lockstep::Deflate;
using lockstep::Inflate;

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Noise(size_t size, uint32_t seed, int alphabet) {
    std::string bytes;
    for (uint32_t x = seed; bytes.size() < size;) {
        x = x * 1103515245 + 12345;
        bytes.push_back(static_cast<char>((x >> 16) % alphabet));
    }
    return bytes;
}

void ExpectRoundTrip(const std::string& what, const std::string& data) {
    const std::string stream = Deflate::Compress(data);
    const Inflate::Result back = Inflate::Decompress(stream, data.size());
    ASSERT_TRUE(back.ok()) << what << ": " << back.error;
    EXPECT_TRUE(back.bytes == data) << what << ": the bytes came back changed";
    EXPECT_EQ(Deflate::Compress(data), stream) << what << ": the same bytes, another stream";
}

}  // namespace

// Every stage file the game ships or tests with, whole, and the shipped list cut at odd
// places, comes back byte for byte; a stage list shrinks to a fraction, which is what keeps
// its link short.
TEST(Deflate, StageFilesComeBackAsTheyWere) {
    const std::filesystem::path source(LOCKSTEP_SOURCE_DIR);
    std::vector<std::filesystem::path> files = {source / "assets/stages.json"};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / "tests")) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    for (const auto& file : files) ExpectRoundTrip(file.string(), ReadFile(file));

    const std::string shipped = ReadFile(source / "assets/stages.json");
    for (size_t cut : {1, 2, 3, 257, 258, 259, 4095, 32768, 32769}) {
        ExpectRoundTrip("the first " + std::to_string(cut) + " bytes", shipped.substr(0, cut));
    }
    EXPECT_LT(Deflate::Compress(shipped).size() * 5, shipped.size())
        << "the shipped list should compress to under a fifth";
}

// Data of every kind: none, noise that does not compress (stored blocks, over 64 KiB), few
// symbols (long matches, runs past the longest match), and data long enough for several
// blocks and matches across the window's edge.
TEST(Deflate, AnyDataComesBackAsItWas) {
    std::string windowEdge = Noise(40000, 7, 256);
    windowEdge += windowEdge.substr(0, 5000);              // a repeat 40000 back: beyond the window
    windowEdge += windowEdge.substr(40000 - 32768, 3000);  // and exactly at its edge
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"nothing", ""},
        {"one byte", "x"},
        // Short, so sent with the fixed code, whose 9-bit codes take bytes over 143.
        {"bytes over 143, fixed code",
         "stored stage b\xca"
         "tes, caf\xc3\xa9 \xff\x90"},
        {"every byte value", Noise(256, 1, 256)},
        {"noise over 64 KiB", Noise(150000, 2, 256)},
        {"two letters", Noise(100000, 3, 2)},
        {"sixteen letters", Noise(300000, 4, 16)},
        {"one letter, far past the longest match", std::string(100000, 'q')},
        {"zero bytes", std::string(5000, '\0')},
        {"repeats at the window's edge", windowEdge},
    };
    for (const auto& c : cases) ExpectRoundTrip(c.what, c.data);
    EXPECT_LT(Deflate::Compress(std::string(100000, 'q')).size(), 200u);
    EXPECT_LT(Deflate::Compress(Noise(150000, 2, 256)).size(), 150000u + 100)
        << "noise should cost little more than itself, as stored blocks";
}
