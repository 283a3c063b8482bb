/*
 * When the base refuses a frame no presses are queued; the counters are read once the base step
 * has finished.
 */
#include "SoakBackend.h"

namespace lockstep {

bool SoakBackend::BeforeFrame(double frameEnd) {
    if (!HeadlessBackend::BeforeFrame(frameEnd)) return false;
    player.QueueDue(input(), frameEnd);
    return true;
}

void SoakBackend::Step() {
    HeadlessBackend::Step();
    monitor.AfterFrame();
}

}  // namespace lockstep
