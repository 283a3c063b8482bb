/*
 * Checks that raw RGBA pixels become a PNG that decodes to the same colours, that unusable
 * destinations are refused with a reason, and that a failed write keeps the previous file. The
 * tests work in a scratch folder, whose listing also reveals leftover temporary files.
 * CheckDestination is tried before Write, as a caller would do to learn of a bad path early.
 * Decoding uses stb_image, whose implementation is compiled into this file by the macro above its
 * include.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

using engine::PngWriter;
namespace fs = std::filesystem;

namespace {

// A fresh empty folder of this test's own, removed afterwards.
class Folder {
  public:
    // The process id keeps parallel runs apart, and the name keeps the tests of one run apart.
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("png-writer-" + std::to_string(getpid()) + "-" + name)) {
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    const fs::path path;
};

// The order of directory entries is unspecified, so compare the result only where at most one name
// is expected.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Noise, so the PNG cannot compress to a few bytes.
std::vector<uint8_t> Noise(int width, int height) {
    // The cast comes first so that the whole product is computed as size_t; there are four bytes
    // to a pixel.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // A fixed seed gives the same bytes on each call.
    std::mt19937 random(7);
    for (uint8_t& byte : rgba) byte = static_cast<uint8_t>(random());
    return rgba;
}

}  // namespace

TEST(PngWriter, WritesAnOpaquePngThatReadsBackAndReplacesAnOldOne) {
    const Folder scratch("writes");
    const fs::path& folder = scratch.path;
    const fs::path file = folder / "shot.png";
    std::ofstream(file) << "an older screenshot";
    std::vector<uint8_t> rgba = Noise(3, 2);
    std::string error;
    ASSERT_TRUE(PngWriter::CheckDestination(file, error)) << error;
    ASSERT_TRUE(PngWriter::Write(file, 3, 2, rgba, error)) << error;
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"shot.png"}) << "no temp file is left";

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoded buffer as long as `rgba`, whatever the file stores.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // The noise has random alpha, but the written image is opaque, so bytes 3, 7, 11 and so on are
    // expected to be 255.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + rgba.size()), rgba);
    stbi_image_free(pixels);
}

TEST(PngWriter, RefusesDestinationsThatCannotTakeTheFileAndLeavesNothingBehind) {
    const Folder scratch("refuses");
    const fs::path& folder = scratch.path;
    struct Case {
        fs::path file;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/full", "not a regular file"},  // would swallow the image: exit 0, nothing
        {folder, "it is a folder"},
        {folder / "missing" / "shot.png", "No such file or directory"},
        {"/proc/shot.png", "cannot create a file in its folder"},  // even for root
    };
    const std::vector<uint8_t> rgba = Noise(4, 4);
    for (const Case& c : cases) {
        std::string checked, written;
        EXPECT_FALSE(PngWriter::CheckDestination(c.file, checked)) << c.file;
        EXPECT_FALSE(PngWriter::Write(c.file, 4, 4, rgba, written)) << c.file;
        for (const std::string& error : {checked, written}) {
            // rfind with position 0 matches at the start only, so the message has to begin with
            // the path.
            EXPECT_EQ(error.rfind(c.file.string() + ": ", 0), 0u) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(Listing(folder).empty());

    // A good destination is checked without leaving a file there, new or old.
    std::string error;
    EXPECT_TRUE(PngWriter::CheckDestination(folder / "new.png", error)) << error;
    EXPECT_TRUE(Listing(folder).empty());
}

TEST(PngWriter, AWriteThatRunsOutOfRoomFailsWithItsReasonAndKeepsTheOldFile) {
    const Folder scratch("full");
    const fs::path& folder = scratch.path;
    const fs::path file = folder / "shot.png";
    std::ofstream(file) << "an older screenshot";
    // A file-size limit stands in for a full disk: the check passes, the write then fails.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process at the limit; ignored, it lets the write fail
        // with "File too large" instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool checked = PngWriter::CheckDestination(file, error);
        // 64 * 64 * 4 is 16384 bytes of noise, which cannot be packed under the 4096 allowed.
        const bool written = PngWriter::Write(file, 64, 64, Noise(64, 64), error);
        const bool reasoned = error == file.string() + ": cannot be written: File too large";
        // _exit leaves without running the destructor of `scratch`, which would delete the folder
        // the parent still examines. The child reports through its exit status, since expectations
        // failing in it would not reach the parent.
        _exit(checked && !written && reasoned ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must fail with the limit's reason";
    EXPECT_EQ(Contents(file), "an older screenshot");
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"shot.png"}) << "no temp file is left";
}
