#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

/// Process-wide table from ids to live objects. Slots are reused with a new generation, so a
/// stale id looks up as null instead of dangling.
class ObjectRegistry {
  public:
    /// Called by Object's constructor; returns the new object's id.
    static ObjectId Register(Object* object) {
        uint32_t index = table.freeTop;
        if (index != NO_SLOT) {
            table.freeTop = table.slots[index].nextFree;
        } else {
            if (table.size == table.room) Grow();
            index = table.size++;
            table.slots[index] = {};
        }
        Slot& s = table.slots[index];
        s.object = object;
        s.generation += 1;
        if (s.generation == 0) s.generation = 1;  // 0 is reserved for "no object"
        ++table.live;
        return {index, s.generation};
    }
    /// The id reads as null from then on; an id already unregistered is ignored (an object's
    /// destructor unregisters it again after a destruction did).
    static void Unregister(ObjectId id) {
        if (id.slot < table.size && table.slots[id.slot].generation == id.generation) {
            Release(id.slot);
        }
    }
    /// The live object with this id, or null.
    static Object* Lookup(ObjectId id) {
        if (id.slot >= table.size) return nullptr;
        const Slot& s = table.slots[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }

    /// Objects alive now, components included (for tools that watch for leaks).
    static size_t LiveCount() { return table.live; }

  private:
    static constexpr uint32_t NO_SLOT = UINT32_MAX;

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
        uint32_t nextFree = NO_SLOT;  // the free slots form a stack, the last freed on top
    };
    // Plain data, constant-initialised: objects made during static initialisation find it
    // ready, and a lookup or an unregistering reads it without a guard.
    struct Table {
        Slot* slots = nullptr;
        uint32_t size = 0;
        uint32_t room = 0;
        uint32_t live = 0;
        uint32_t freeTop = NO_SLOT;
    };
    static void Release(uint32_t slot) {
        Slot& s = table.slots[slot];
        s.object = nullptr;
        s.generation += 1;  // stale ids stop matching at once
        s.nextFree = table.freeTop;
        table.freeTop = slot;
        --table.live;
    }
    [[gnu::noinline]] static void Grow();

    static Table table;
};

inline constinit ObjectRegistry::Table ObjectRegistry::table{};

}  // namespace engine
