#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An image for sprites and UI images: RGBA pixels, rows from the top, and how many pixels make
/// one world unit when drawn in the world. Immutable once made.
class Sprite {
  public:
    /// Pixels must hold width × height × 4 bytes; a short buffer is padded with transparent.
    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba,
           float pixelsPerUnit = 100.0f);

    const std::string& name() const { return spriteName; }
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    const std::vector<uint8_t>& pixels() const { return rgba; }
    float pixelsPerUnit() const { return unitPixels; }
    /// Unique among all sprites ever made in this process, so caches never confuse two.
    uint64_t id() const { return spriteId; }

  private:
    std::string spriteName;
    int pixelWidth;
    int pixelHeight;
    std::vector<uint8_t> rgba;
    float unitPixels;
    uint64_t spriteId;
};

}  // namespace engine
