/*
 * Follows a stage file into a link and back. Writing compresses the text, encodes it as base64url
 * and puts it after the fragment prefix; Read undoes those steps in reverse and can fail at each,
 * with the message telling which one. Read gives back text within the size limit but does not
 * judge it as a stage list, which is left to StageFileLoader.
 */
#include "game/Common/Link/StageLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/Common/Link/Base64Url.h"
#include "game/Common/Link/Deflate.h"
#include "game/Common/Link/LinkSettings.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

using lockstep::StageLink;

namespace {

// Binary mode keeps line endings as they are on disk, since the round trip is compared byte for
// byte.
std::string Shipped() {
    std::ifstream in(std::filesystem::path(LOCKSTEP_SOURCE_DIR) / "assets/stages.json",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Encodes the given bytes without compressing them, unlike StageLink::Fragment. That lets a test
// place a broken stream behind a valid prefix and valid base64url.
std::string Fragment(std::string_view compressed) {
    return StageLink::FRAGMENT_PREFIX + lockstep::Base64Url::Encode(compressed);
}

}  // namespace

// The shipped list as a link: the game's page, the fragment, and only characters an address
// carries unescaped; read back it is the same file, which the loader takes.
TEST(StageLink, CarriesAStageFileInTheGamePagesFragment) {
    const std::string file = Shipped();
    const std::string link = StageLink::Link(file);
    const std::string page = std::string(lockstep::LinkSettings::GAME_PAGE) + "#stages=";
    ASSERT_EQ(link.substr(0, page.size()), page);
    // The page string already ends in the eight characters of "#stages=", so stepping back by that
    // length makes the fragment start at its "#".
    const std::string fragment = link.substr(page.size() - std::string("#stages=").size());
    EXPECT_EQ(fragment, StageLink::Fragment(file));
    EXPECT_EQ(fragment.find_first_not_of("#=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789-_"),
              std::string::npos);
    // Starts at index 8, just past the prefix, whose own "=" would otherwise be found.
    EXPECT_EQ(fragment.find('=', 8), std::string::npos) << "no padding";

    const StageLink::Result read = StageLink::Read(fragment);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.stageFile == file);
    EXPECT_TRUE(lockstep::StageFileLoader::Parse(read.stageFile, StageLink::SOURCE_NAME).ok());
}

// Only the prefix counts, with exact case. "#stages=!" is still a stage link although its data
// cannot be decoded, so that Read can report the problem.
TEST(StageLink, TellsStageLinksFromOtherFragments) {
    for (const char* fragment : {"#stages=", "#stages=AAA", "#stages=!"}) {
        EXPECT_TRUE(StageLink::IsStageFragment(fragment)) << fragment;
    }
    for (const char* fragment : {"", "#", "#stage=AAA", "stages=AAA", "#Stages=AAA", "#top"}) {
        EXPECT_FALSE(StageLink::IsStageFragment(fragment)) << fragment;
    }
}

// Whatever a link holds, the answer is a file within the loader's bound or one line that
// names the link and the rule.
TEST(StageLink, RefusesWhatHoldsNoStageFile) {
    // One byte over the limit. Repeated spaces compress so well that the link itself stays short
    // and the limit on the decoded file is what refuses it.
    const std::string tooBig(lockstep::StageFileLoader::MAX_FILE_BYTES + 1, ' ');
    const struct {
        const char* what;
        std::string fragment;
        const char* message;
    } cases[] = {
        {"another fragment", "#top", "shared link: the address carries no stages"},
        {"nothing after the prefix", "#stages=",
         "shared link: the compressed stage data, at byte 0: the data ends inside a block"},
        {"a character outside base64url", "#stages=AA$A",
         "shared link: the stage data: character 3 (\"$\") is not base64url"},
        {"a stream that breaks a rule", Fragment("\x07"),
         "shared link: the compressed stage data, at byte 1: a block of the reserved type 3"},
        {"a file over the loader's bound", StageLink::Fragment(tooBig),
         "shared link: the compressed stage data, at byte "},
        {"a fragment longer than a link",
         std::string(StageLink::FRAGMENT_PREFIX) + std::string(StageLink::MAX_FRAGMENT_CHARS, 'A'),
         "shared link: 2097160 characters, more than the 2097152 a link may have"},
    };
    for (const auto& c : cases) {
        const StageLink::Result read = StageLink::Read(c.fragment);
        EXPECT_FALSE(read.ok()) << c.what;
        // Compares only the start of the message, so the oversized file can leave out its byte
        // position. In the last case the prefix adds 8 to 2097152 characters, giving the 2097160
        // reported.
        EXPECT_EQ(read.error.substr(0, std::string(c.message).size()), c.message) << c.what;
    }
    // Dropping one space gives exactly the limit, which is still accepted.
    const StageLink::Result atBound = StageLink::Read(StageLink::Fragment(tooBig.substr(1)));
    EXPECT_TRUE(atBound.ok()) << atBound.error;
    EXPECT_EQ(atBound.stageFile.size(), lockstep::StageFileLoader::MAX_FILE_BYTES);
}
