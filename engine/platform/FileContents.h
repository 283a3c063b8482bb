#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// A whole file read into memory, or why it was not: a file from outside (named on the command
/// line, dropped on the window) is read only when it is a regular file within a size bound, and
/// never waited on when it is a FIFO or a device.
struct FileContents {
    enum class Failure { NONE, UNREADABLE, DIRECTORY, NOT_REGULAR, TOO_LARGE };

    std::string bytes;
    Failure failure = Failure::NONE;
    /// The system's reason for UNREADABLE ("Permission denied").
    std::string reason;

    bool ok() const { return failure == Failure::NONE; }
    /// What went wrong, to follow the file's name and a colon: `kind` names what the file
    /// should have been ("a stage file"), `maxBytes` the bound it was read with.
    std::string Problem(const std::string& kind, size_t maxBytes) const;

    /// Bytes already in hand (a page's file picker, a link).
    static FileContents Of(std::string bytes);
    /// Reads `file` whole when it is a regular file of at most `maxBytes`.
    static FileContents Read(const std::filesystem::path& file, size_t maxBytes);
};

}  // namespace engine
