/*
 * Hands out class numbers from 1, since 0 means unknown.
 */
#include "engine/core/ComponentCast.h"

namespace engine {

uint32_t ComponentCast::NextClassIndex() {
    static uint32_t next = 1;
    return next++;
}

}  // namespace engine
