#pragma once

#include <cstddef>
#include <memory>

namespace engine {

/// Blocks for the many short-lived records a stage builds and frees together (subscriptions,
/// operator states, lifetime bindings, objects and their components). Blocks of one size are
/// carved from shared chunks, and a chunk goes back to the heap as soon as its last block has
/// been freed (one empty chunk per size is kept), so memory follows what is alive, not its peak.
/// Each thread has its own blocks: free a block on the thread that took it.
class BlockPool {
  public:
    /// The largest request served from chunks; bigger ones go to the heap directly.
    static constexpr size_t LARGEST = 4096;
    /// Blocks are aligned for anything up to this (what plain new gives).
    static constexpr size_t ALIGNMENT = 16;

    /// `bytes` of storage, aligned to ALIGNMENT.
    static void* Allocate(size_t bytes);
    /// Returns a block from Allocate(bytes), with the same `bytes`.
    static void Free(void* block, size_t bytes) noexcept;

    /// Chunks held now by this thread's pool, in use or spare (for tests).
    static size_t ChunkCount();
};

/// A standard allocator over BlockPool, for allocate_shared and containers.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if constexpr (alignof(T) > BlockPool::ALIGNMENT) {
            return std::allocator<T>().allocate(n);
        } else {
            return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
        }
    }
    void deallocate(T* p, size_t n) noexcept {
        if constexpr (alignof(T) > BlockPool::ALIGNMENT) {
            std::allocator<T>().deallocate(p, n);
        } else {
            BlockPool::Free(p, n * sizeof(T));
        }
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
