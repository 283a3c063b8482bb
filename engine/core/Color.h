#pragma once

#include <glm/vec4.hpp>

namespace engine {

/// Linear RGBA, each channel nominally 0..1 (values outside are kept, never clamped).
using Color = glm::vec4;

}  // namespace engine
