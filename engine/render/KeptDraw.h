#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {

/// What WorldDraw last made of one renderer and what it made it from, so a renderer that did
/// not change is neither culled nor built again.
struct KeptDraw {
    // The culling answer, and the view and transform it was for.
    uint64_t seenViewVersion = 0;
    uint64_t seenWorldVersion = 0;
    bool seenInView = false;
    // The kept vertices (their count, their name in the draw list) and their sources.
    bool built = false;
    size_t builtCount = 0;
    uint64_t builtStamp = 0;
    uint64_t builtWorldVersion = 0;
    Color builtColor{0, 0, 0, 0};
    glm::vec3 builtTowardCamera{0, 0, 0};
    const void* builtImage = nullptr;
};

}  // namespace engine
