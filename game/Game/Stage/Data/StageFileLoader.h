#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/Game/Stage/Data/StageListData.h"

namespace lockstep {

/// Reads the stage list from its JSON file, {"stages": [ … ]}, each entry carrying exactly
/// the StageData fields by name. Every rule the game relies on is checked here, where the
/// data enters: both lanes have the same number of steps (at least one), there are at least
/// two colours, every check point's Idx is a tile of its lane (0..N) and every hover check
/// point's lies between two (1..N), all four check point lists are present, and every name,
/// field and value is one the game knows; fields it does not know are rejected too, so a
/// misspelt field cannot pass for a missing one. A stage that can never be cleared loads.
/// Sizes are bounded far above any real stage, so no file can take the game's memory or time.
class StageFileLoader {
  public:
    /// The largest stage file read, in bytes (4 MiB).
    static constexpr size_t MAX_FILE_BYTES = 4 * 1024 * 1024;
    /// The most stages one file may hold.
    static constexpr size_t MAX_STAGES = 10'000;
    /// The most steps a lane may have. Check points are bounded by the lane: at most one per
    /// tile (N + 1), hover check points at most one per gap between tiles (N).
    static constexpr size_t MAX_STEPS = 1'000;
    /// How deep lists and objects may nest; a stage file needs 5 (file, stages, stage, check
    /// point list, check point).
    static constexpr int MAX_DEPTH = 8;

    /// What a rejected file should have been, in messages.
    static constexpr const char* FILE_KIND = "a stage file";
    /// Where the game's own stage list lives, relative to the working directory.
    static constexpr const char* DEFAULT_FILE = "assets/stages.json";

    /// The stages, or one message naming the file, the stage, the field and the rule broken.
    struct Result {
        StageListData stages;
        /// Empty when the file was accepted.
        std::string error;
        /// The accepted file's text as read; Canonical gives its form free of layout.
        std::string text;

        bool ok() const { return error.empty(); }
    };

    /// Called where the stage list enters the game; never throws, whatever the file holds.
    /// Reads only a regular file, within MAX_FILE_BYTES, and never waits on a FIFO or device.
    static Result LoadFile(const std::filesystem::path& file);
    /// The same checks on text already read; `fileName` is the name messages use. A file of
    /// the usual shape is read directly; anything else goes to ParseDocument.
    static Result Parse(std::string_view text, const std::string& fileName);
    /// The same result through the whole JSON document, whatever the file holds: the source of
    /// every message.
    static Result ParseDocument(std::string_view text, const std::string& fileName);
    /// An accepted file's text in one form whatever its layout: no spaces, fields sorted by
    /// name. Two files with the same stages in any layout have the same canonical text.
    static std::string Canonical(std::string_view acceptedText);
};

}  // namespace lockstep
