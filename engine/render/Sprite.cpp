/*
 * Builds sprites whose size, scale and buffer agree whatever the arguments, each with the next id
 * from a process-wide atomic counter.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

uint64_t NextSpriteId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels,
               float pixelsPerUnit)
    : spriteName(std::move(name)),
      pixelWidth(std::max(1, width)),
      pixelHeight(std::max(1, height)),
      rgba(std::move(pixels)),
      unitPixels(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      spriteId(NextSpriteId()) {
    // Also cuts a buffer that is too long: 2 × 2 pixels leave exactly 16 bytes.
    rgba.resize(static_cast<size_t>(pixelWidth) * pixelHeight * 4, 0);
}

}  // namespace engine
