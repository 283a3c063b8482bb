#include "engine/core/BlockPool.h"

namespace engine {

namespace {

constexpr size_t GRAIN = 16;
// Each block starts with its chunk, so a freed block finds its way back without a search.
constexpr size_t HEADER = BlockPool::ALIGNMENT;
static_assert(sizeof(void*) <= HEADER);
constexpr size_t CLASSES = (BlockPool::LARGEST + HEADER + GRAIN - 1) / GRAIN;
constexpr size_t CHUNK_BYTES = 8192;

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
    char* First() { return reinterpret_cast<char*>(this) + sizeof(Chunk); }
};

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

Chunk* NewChunk(SizeClass& sc, size_t stride) {
    auto* c = new (::operator new(CHUNK_BYTES)) Chunk{};
    c->owner = &sc;
    c->stride = stride;
    c->fresh = c->First();
    c->end = reinterpret_cast<char*>(c) + CHUNK_BYTES;
    ++sc.chunks;
    Link(sc, c);
    return c;
}

}  // namespace

void* BlockPool::Allocate(size_t bytes) {
    if (bytes > LARGEST) return ::operator new(bytes);
    const size_t index = (bytes + HEADER + GRAIN - 1) / GRAIN - 1;
    SizeClass& sc = classes[index];
    Chunk* c = sc.withRoom ? sc.withRoom : NewChunk(sc, (index + 1) * GRAIN);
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
