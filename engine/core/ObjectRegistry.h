#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

/// Process-wide table from ids to live objects. Slots are reused with a new generation, so a
/// stale id looks up as null instead of dangling.
class ObjectRegistry {
  public:
    /// Called by Object's constructor; returns the new object's id.
    static ObjectId Register(Object* object);
    /// Called by Object's destructor; the id reads as null from then on.
    static void Unregister(ObjectId id);
    /// The live object with this id, or null.
    static Object* Lookup(ObjectId id) {
        if (id.slot >= Slots().size()) return nullptr;
        const Slot& s = Slots()[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }

    /// Objects alive now, components included (for tools that watch for leaks).
    static size_t LiveCount() { return Slots().size() - FreeSlots().size(); }

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    // Function statics, so objects made during static initialisation find them; defined here
    // so a handle's lookup inlines.
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots;
        return slots;
    }
    static std::vector<uint32_t>& FreeSlots() {
        static std::vector<uint32_t> freeSlots;
        return freeSlots;
    }
};

}  // namespace engine
