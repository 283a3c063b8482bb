#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Each block starts with its chunk, so a freed block finds its way back without a search.
constexpr size_t HEADER = sizeof(void*);
static_assert(BlockPool::ALIGNMENT % 16 == 0 && HEADER < BlockPool::ALIGNMENT);

// Sizes of block (header included) served in steps of GRAIN up to LIMIT, each step from chunks
// of CHUNK_BYTES: fine steps for the many small records, coarser ones with bigger chunks for
// objects and components, so a chunk still holds a dozen or more of them.
struct Tier {
    size_t grain;
    size_t limit;
    size_t chunkBytes;
};
constexpr Tier TIERS[] = {
    {16, 512, 8192},
    {64, 1024, 16384},
    {256, 1024 + (BlockPool::LARGEST + HEADER - 1024 + 255) / 256 * 256, 65536},
};
constexpr size_t TIER_COUNT = sizeof(TIERS) / sizeof(TIERS[0]);

struct ClassStarts {
    size_t first[TIER_COUNT + 1] = {};  // each tier's first class, then the class count

    constexpr ClassStarts() {
        for (size_t i = 0; i < TIER_COUNT; ++i) {
            const size_t from = i ? TIERS[i - 1].limit : 0;
            first[i + 1] = first[i] + (TIERS[i].limit - from) / TIERS[i].grain;
        }
    }
};
constexpr ClassStarts STARTS;
constexpr size_t CLASSES = STARTS.first[TIER_COUNT];

struct Chunk;

struct SizeClass {
    Chunk* withRoom = nullptr;  // chunks with a block to give, the latest to gain one first
    size_t chunks = 0;
};

struct alignas(16) Chunk {
    SizeClass* owner;
    size_t stride;
    Chunk* prev = nullptr;
    Chunk* next = nullptr;
    void* freed = nullptr;  // blocks given back, linked through their payload
    char* fresh;            // the first block never handed out
    char* end;
    size_t used = 0;

    bool HasRoom() const { return freed || fresh + stride <= end; }
    // Blocks start HEADER short of an ALIGNMENT boundary, so their payloads land on one.
    char* First() {
        return reinterpret_cast<char*>(this) + sizeof(Chunk) + BlockPool::ALIGNMENT - HEADER;
    }
};
static_assert(sizeof(Chunk) % BlockPool::ALIGNMENT == 0);

// Constant-initialised and trivially destructible: blocks freed during static destruction
// still find their class.
thread_local SizeClass classes[CLASSES];

void Link(SizeClass& sc, Chunk* c) {
    c->prev = nullptr;
    c->next = sc.withRoom;
    if (sc.withRoom) sc.withRoom->prev = c;
    sc.withRoom = c;
}

void Unlink(SizeClass& sc, Chunk* c) {
    if (c->prev) {
        c->prev->next = c->next;
    } else {
        sc.withRoom = c->next;
    }
    if (c->next) c->next->prev = c->prev;
    c->prev = c->next = nullptr;
}

Chunk* NewChunk(SizeClass& sc, size_t stride, size_t chunkBytes) {
    auto* c = new (::operator new(chunkBytes)) Chunk{};
    c->owner = &sc;
    c->stride = stride;
    c->fresh = c->First();
    c->end = reinterpret_cast<char*>(c) + chunkBytes;
    ++sc.chunks;
    Link(sc, c);
    return c;
}

}  // namespace

void* BlockPool::Allocate(size_t bytes) {
    if (bytes > LARGEST) return ::operator new(bytes);
    const size_t need = bytes + HEADER;
    size_t tier = 0;
    size_t from = 0;
    while (need > TIERS[tier].limit) from = TIERS[tier++].limit;
    const size_t grain = TIERS[tier].grain;
    const size_t steps = (need - from + grain - 1) / grain;
    SizeClass& sc = classes[STARTS.first[tier] + steps - 1];
    Chunk* c =
        sc.withRoom ? sc.withRoom : NewChunk(sc, from + steps * grain, TIERS[tier].chunkBytes);
    void* payload;
    if (c->freed) {
        payload = c->freed;
        c->freed = *static_cast<void**>(payload);
    } else {
        *reinterpret_cast<Chunk**>(c->fresh) = c;
        payload = c->fresh + HEADER;
        c->fresh += c->stride;
    }
    ++c->used;
    if (!c->HasRoom()) Unlink(sc, c);
    return payload;
}

void BlockPool::Free(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes > LARGEST) {
        ::operator delete(block);
        return;
    }
    Chunk* c = *reinterpret_cast<Chunk**>(static_cast<char*>(block) - HEADER);
    SizeClass& sc = *c->owner;
    if (!c->HasRoom()) Link(sc, c);
    *static_cast<void**>(block) = c->freed;
    c->freed = block;
    if (--c->used > 0) return;
    if (sc.withRoom == c && !c->next) {
        // The class's last chunk with room stays, fresh again, for the next records.
        c->freed = nullptr;
        c->fresh = c->First();
        return;
    }
    Unlink(sc, c);
    --sc.chunks;
    c->~Chunk();
    ::operator delete(c);
}

size_t BlockPool::ChunkCount() {
    size_t total = 0;
    for (const SizeClass& sc : classes) total += sc.chunks;
    return total;
}

}  // namespace engine
