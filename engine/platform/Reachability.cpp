/*
 * Looks up the reachability service in whichever runtime is current.
 */
#include "engine/platform/Reachability.h"

#include "engine/core/Runtime.h"

namespace engine {

Reachability& Reachability::Current() {
    return Runtime::Current().Service<Reachability>();
}

}  // namespace engine
