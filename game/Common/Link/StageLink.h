#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lockstep {

/// A stage file carried in a link to the game's page: `<game page>#stages=<data>`, the data
/// being the file's bytes compressed (raw DEFLATE) and written in base64url. It travels in the
/// address's fragment, which the browser never sends to a server.
class StageLink {
  public:
    StageLink() = delete;

    /// What starts the fragment of a stage link, '#' included.
    static constexpr const char* FRAGMENT_PREFIX = "#stages=";
    /// The longest fragment read or written: about the longest address browsers open.
    static constexpr size_t MAX_FRAGMENT_CHARS = 2 * 1024 * 1024;
    /// The name a shared list goes by in messages and on the screen.
    static constexpr const char* SOURCE_NAME = "shared link";

    /// The fragment for a stage file's bytes, FRAGMENT_PREFIX included.
    static std::string Fragment(std::string_view stageFile);
    /// LinkSettings::GAME_PAGE followed by the fragment.
    static std::string Link(std::string_view stageFile);

    /// A stage file, or why the fragment holds none.
    struct Result {
        std::string stageFile;
        /// Empty when the fragment was read; else one line starting with SOURCE_NAME.
        std::string error;

        bool ok() const { return error.empty(); }
    };

    /// Whether an address's fragment ('#' included, as the page's location has it) is a stage
    /// link at all; any other fragment is left to whatever else reads it.
    static bool IsStageFragment(std::string_view fragment);
    /// The stage file's bytes from a stage link's fragment, at most
    /// StageFileLoader::MAX_FILE_BYTES of them; they are still to be checked as a stage file.
    static Result Read(std::string_view fragment);
};

}  // namespace lockstep
