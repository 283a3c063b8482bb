#include "engine/core/ObjectRegistry.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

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
