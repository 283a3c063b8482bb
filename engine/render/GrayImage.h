#pragma once

#include <cstdint>

namespace engine {

/// A single-channel 8-bit image held elsewhere, rows from the top, with a number that changes
/// whenever its pixels do, so a renderer uploads it again only then.
struct GrayImage {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    uint64_t version = 0;
};

}  // namespace engine
