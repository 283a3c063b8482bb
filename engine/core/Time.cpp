/*
 * Each reading is forwarded to the clock of the runtime current at the time of the call; nothing
 * is stored here.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

double Time::deltaTime() {
    return Runtime::Current().clock().deltaTime();
}
double Time::time() {
    return Runtime::Current().clock().time();
}
uint64_t Time::frameCount() {
    return Runtime::Current().clock().frameCount();
}
double Time::moment() {
    return Runtime::Current().clock().moment();
}

}  // namespace engine
