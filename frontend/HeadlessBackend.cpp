/*
 * Ticks the scripted pad on game time ahead of a frame.
 */
#include "frontend/HeadlessBackend.h"

#include "engine/core/FrameClock.h"
#include "engine/core/Runtime.h"

namespace lockstep {

bool HeadlessBackend::BeforeFrame(double frameEnd) {
    padInput.Tick(app.runtime().clock().time());
    // The tolerance keeps a frame that rounding ends just past `until`.
    return frameEnd <= until + engine::FrameClock::TOLERANCE;
}

}  // namespace lockstep
