#pragma once

#include <cstddef>

namespace engine {

/// What the C allocator holds for the process right now, for memory reports: every library's
/// allocations, the GL driver's included, so only a difference against a program with the same
/// driver says what one program adds.
class HeapInUse {
  public:
    /// Bytes handed out by malloc and not yet freed, in its arenas and in blocks of their own.
    static size_t Bytes();
};

}  // namespace engine
