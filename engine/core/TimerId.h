#pragma once

#include <cstdint>

namespace engine {

/// Names one scheduled timer; 0 names none.
using TimerId = uint64_t;

}  // namespace engine
