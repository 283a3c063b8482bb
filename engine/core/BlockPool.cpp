#include "engine/core/BlockPool.h"

#include <cstdint>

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

// The classes and, for every request in steps of 16 bytes, its class: a request's class is one
// load away instead of a walk over the tiers.
constexpr size_t STEP = 16;
constexpr size_t STEPS = (BlockPool::LARGEST + HEADER + STEP - 1) / STEP + 1;
struct ClassTable {
    struct Class {
        uint32_t stride = 0;
        uint32_t chunkBytes = 0;
    };
    Class classes[STEPS] = {};
    uint16_t ofStep[STEPS] = {};
    size_t count = 0;

    constexpr ClassTable() {
        size_t from = 0;
        for (const Tier& tier : TIERS) {
            for (size_t stride = from + tier.grain; stride <= tier.limit; stride += tier.grain) {
                classes[count++] = {static_cast<uint32_t>(stride),
                                    static_cast<uint32_t>(tier.chunkBytes)};
            }
            from = tier.limit;
        }
        size_t c = 0;
        for (size_t step = 0; step < STEPS; ++step) {
            while (classes[c].stride < step * STEP) ++c;
            ofStep[step] = static_cast<uint16_t>(c);
        }
    }
};
constexpr ClassTable TABLE;
constexpr size_t CLASSES = TABLE.count;
static_assert(TABLE.classes[TABLE.ofStep[STEPS - 1]].stride >= BlockPool::LARGEST + HEADER);

struct Chunk;

struct SizeClass {
    Chunk* withRoom = nullptr;  // chunks with a block to give, the latest to gain one first
    size_t chunks = 0;
};

// Its blocks are linked into `freed` as it is made, so taking one is a pop and freeing one a
// push; the lists of chunks with room change only as a chunk fills up or empties.
struct alignas(16) Chunk {
    SizeClass* owner;
    Chunk* prev = nullptr;
    Chunk* next = nullptr;
    void* freed = nullptr;  // blocks to give, linked through their payload
    size_t used = 0;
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

[[gnu::noinline]] Chunk* NewChunk(SizeClass& sc, size_t stride, size_t chunkBytes) {
    char* const start = static_cast<char*>(::operator new(chunkBytes));
    auto* c = new (start) Chunk{&sc};
    // Blocks start HEADER short of an ALIGNMENT boundary, so their payloads land on one. They
    // are linked first to last, so a new chunk is handed out in address order.
    char* const end = start + chunkBytes;
    void** link = &c->freed;
    for (char* at = start + sizeof(Chunk) + BlockPool::ALIGNMENT - HEADER; at + stride <= end;
         at += stride) {
        *reinterpret_cast<Chunk**>(at) = c;
        *link = at + HEADER;
        link = static_cast<void**>(*link);
    }
    *link = nullptr;
    ++sc.chunks;
    Link(sc, c);
    return c;
}

// A chunk that was full has room again, or one just emptied: relinked, or given back.
[[gnu::noinline]] void Refilled(Chunk* c, bool wasFull) {
    SizeClass& sc = *c->owner;
    if (wasFull) Link(sc, c);
    if (c->used > 0) return;
    // The class's last chunk with room stays, for the next records.
    if (sc.withRoom == c && !c->next) return;
    Unlink(sc, c);
    --sc.chunks;
    c->~Chunk();
    ::operator delete(c);
}

}  // namespace

void* BlockPool::Allocate(size_t bytes) {
    if (bytes > LARGEST) return ::operator new(bytes);
    const size_t index = TABLE.ofStep[(bytes + HEADER + STEP - 1) / STEP];
    SizeClass& sc = classes[index];
    Chunk* c = sc.withRoom;
    if (!c) [[unlikely]] {
        c = NewChunk(sc, TABLE.classes[index].stride, TABLE.classes[index].chunkBytes);
    }
    void* const block = c->freed;
    c->freed = *static_cast<void**>(block);
    ++c->used;
    if (!c->freed) [[unlikely]]
        Unlink(sc, c);
    return block;
}

void BlockPool::Free(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes > LARGEST) {
        ::operator delete(block);
        return;
    }
    Chunk* c = *reinterpret_cast<Chunk**>(static_cast<char*>(block) - HEADER);
    const bool wasFull = !c->freed;
    *static_cast<void**>(block) = c->freed;
    c->freed = block;
    if (--c->used == 0 || wasFull) [[unlikely]]
        Refilled(c, wasFull);
}

size_t BlockPool::ChunkCount() {
    size_t total = 0;
    for (const SizeClass& sc : classes) total += sc.chunks;
    return total;
}

}  // namespace engine
