#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Writes screenshots. A file is written whole or not at all: the image goes to a new file in
/// the same folder, renamed over the destination once every byte is on disk.
class PngWriter {
  public:
    /// Before a run: whether `file` could be written then, that is its folder takes a new file
    /// and `file` is absent or a regular file (replaced). Leaves nothing behind; false, with
    /// `error` naming the file and the reason, when not.
    static bool CheckDestination(const std::filesystem::path& file, std::string& error);
    /// Writes RGBA pixels (rows from the top) as an opaque PNG; false, with `error` naming the
    /// file and the reason, when any step fails (the destination is then left as it was).
    static bool Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<uint8_t>& rgba, std::string& error);
};

}  // namespace engine
