#pragma once

#include <cstdint>

namespace engine {

/// Names one running routine; 0 names none.
using RoutineId = uint64_t;

}  // namespace engine
