#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/BlockPool.h"

using engine::BlockPool;

namespace {

struct Held {
    unsigned char* block;
    size_t bytes;
    unsigned char mark;
};

// Takes `count` blocks of `bytes`, each filled with its own mark.
std::vector<Held> Take(size_t bytes, size_t count) {
    std::vector<Held> held;
    for (size_t i = 0; i < count; ++i) {
        auto* block = static_cast<unsigned char*>(BlockPool::Allocate(bytes));
        const auto mark = static_cast<unsigned char>(i * 7 + 1);
        std::memset(block, mark, bytes);
        held.push_back({block, bytes, mark});
    }
    return held;
}

bool Intact(const Held& h) {
    return std::all_of(h.block, h.block + h.bytes, [&](unsigned char b) { return b == h.mark; });
}

}  // namespace

// Thousands of records of one size, as a stage builds them, then all freed in another order:
// no block overlaps another or breaks alignment, and the chunks go back to the heap (one spare
// stays per size), so memory follows what is alive instead of its peak.
TEST(BlockPool, BlocksNeverOverlapAndChunksGoBackOnceEmpty) {
    const size_t sizes[] = {1, 8, 9, 24, 40, 56, 100, 200, BlockPool::LARGEST};
    for (size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        const size_t before = BlockPool::ChunkCount();
        std::vector<Held> held = Take(bytes, 3000);
        EXPECT_GT(BlockPool::ChunkCount(), before + 1);
        for (const Held& h : held) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(h.block) % BlockPool::ALIGNMENT, 0u);
            ASSERT_TRUE(Intact(h));
        }
        std::shuffle(held.begin(), held.end(), std::mt19937(static_cast<unsigned>(bytes)));
        for (const Held& h : held) BlockPool::Free(h.block, h.bytes);
        EXPECT_LE(BlockPool::ChunkCount(), before + 1);
    }
}

// A block freed from a full chunk is handed out again before any new chunk is taken, and a
// request too big for the chunks never takes one.
TEST(BlockPool, AFreedBlockIsReusedAndBigRequestsBypassTheChunks) {
    std::vector<Held> held = Take(48, 1000);
    const size_t chunks = BlockPool::ChunkCount();
    for (int round = 0; round < 100; ++round) {
        Held& h = held[static_cast<size_t>(round) * 7];  // spread over full chunks
        BlockPool::Free(h.block, h.bytes);
        h = Take(48, 1)[0];
        EXPECT_EQ(BlockPool::ChunkCount(), chunks);
    }
    void* big = BlockPool::Allocate(BlockPool::LARGEST + 1);
    EXPECT_EQ(BlockPool::ChunkCount(), chunks);
    BlockPool::Free(big, BlockPool::LARGEST + 1);
    for (const Held& h : held) {
        EXPECT_TRUE(Intact(h));
        BlockPool::Free(h.block, h.bytes);
    }
}
