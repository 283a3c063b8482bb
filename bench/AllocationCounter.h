#pragma once

#include <cstdint>

/// Counts heap allocations made through global operator new, so benchmarks can report
/// allocations per frame.
class AllocationCounter {
  public:
    /// Allocations since the program started.
    static uint64_t Count();
};
