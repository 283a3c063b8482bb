/*
 * Numbers service types from 0, in order of first use.
 */
#include "engine/core/RuntimeService.h"

namespace engine {

size_t RuntimeService::NextTypeIndex() {
    static size_t next = 0;
    return next++;
}

}  // namespace engine
