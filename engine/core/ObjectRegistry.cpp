#include "engine/core/ObjectRegistry.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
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

void ObjectRegistry::Grow() {
    // Never given back: the table lives as long as the process, like the ids it issued.
    const uint32_t room = std::max<uint32_t>(256, table.room * 2);
    Slot* slots = new Slot[room];
    std::copy(table.slots, table.slots + table.size, slots);
    delete[] table.slots;
    table.slots = slots;
    table.room = room;
}

}  // namespace engine
