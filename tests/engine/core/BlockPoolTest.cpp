#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "CoreTestSupport.h"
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
    // Small records, then objects and components; some sit at the edges of the coarser steps.
    const size_t sizes[] = {1,   8,   9,   24,  40,   56,   100,  200,
                            256, 504, 505, 648, 1016, 1017, 2504, BlockPool::LARGEST};
    for (size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        const size_t before = BlockPool::ChunkCount();
        std::vector<Held> held = Take(bytes, 3000);
        EXPECT_GT(BlockPool::ChunkCount(), before + 1);
        for (const Held& h : held) {
            ASSERT_EQ(reinterpret_cast<uintptr_t>(h.block) % BlockPool::ALIGNMENT, 0u);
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

namespace {

// A component of a given size and alignment, its bytes marked so a shared block shows.
template <size_t BYTES, size_t ALIGN = alignof(void*)>
class Sized : public engine::Component {
  public:
    alignas(ALIGN) unsigned char payload[BYTES];
};

}  // namespace

// Objects and components, however made (a root, a child, AddComponent), come from the pool,
// including those as big as a mesh renderer; one too big or aligned beyond the blocks goes to
// the heap. Once destroyed, their chunks go back, as for any other record.
TEST(BlockPool, ObjectsAndComponentsComeFromThePoolAndGiveTheirChunksBack) {
    engine::Runtime runtime;
    const size_t before = BlockPool::ChunkCount();
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& root = engine::GameObject::Create("Root");
        engine::GameObject& child = root.AddChild("Child");
        auto& small = root.AddComponent<Sized<8>>();
        auto& large = child.AddComponent<Sized<2400>>();
        auto& huge = child.AddComponent<Sized<BlockPool::LARGEST>>();
        auto& aligned = root.AddComponent<Sized<64, 64>>();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(&aligned) % 64, 0u);
        std::memset(small.payload, 1, sizeof(small.payload));
        std::memset(large.payload, 2, sizeof(large.payload));
        std::memset(huge.payload, 3, sizeof(huge.payload));
        std::memset(aligned.payload, 4, sizeof(aligned.payload));
        roots.push_back(&root);
    }
    EXPECT_GT(BlockPool::ChunkCount(), before + 10);
    for (engine::GameObject* root : roots) {
        auto* small = root->GetComponent<Sized<8>>();
        auto* large = root->GetChild(0).GetComponent<Sized<2400>>();
        ASSERT_TRUE(small && large);
        ASSERT_TRUE(std::all_of(std::begin(small->payload), std::end(small->payload),
                                [](unsigned char b) { return b == 1; }));
        ASSERT_TRUE(std::all_of(std::begin(large->payload), std::end(large->payload),
                                [](unsigned char b) { return b == 2; }));
    }
    for (engine::GameObject* root : roots) engine::GameObject::Destroy(*root);
    coretest::StepFrame(runtime);
    // At most one spare chunk stays for each size used: object, small component, large one.
    EXPECT_LE(BlockPool::ChunkCount(), before + 3);
}
