/*
 * Adds mallinfo2's in-use arena bytes to its mmapped bytes.
 */
#include "engine/platform/sdl/HeapInUse.h"

#include <malloc.h>

namespace engine {

size_t HeapInUse::Bytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace engine
