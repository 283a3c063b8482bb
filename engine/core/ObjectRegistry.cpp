#include "engine/core/ObjectRegistry.h"

#include "engine/core/Object.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    Slot& s = slots[index];
    s.object = object;
    s.generation += 1;
    if (s.generation == 0) s.generation = 1;  // 0 is reserved for "no object"
    return {index, s.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = Slots();
    if (id.slot >= slots.size() || slots[id.slot].generation != id.generation) return;
    slots[id.slot].object = nullptr;
    slots[id.slot].generation += 1;  // stale ids stop matching at once
    FreeSlots().push_back(id.slot);
}

}  // namespace engine
