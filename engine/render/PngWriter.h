#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Writes screenshots.
class PngWriter {
  public:
    /// Writes RGBA pixels (rows from the top) as an opaque PNG; false, with `error` naming the
    /// file, when it cannot be written.
    static bool Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<uint8_t>& rgba, std::string& error);
};

}  // namespace engine
