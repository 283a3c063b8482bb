#include "frontend/HeadlessBackend.h"

#include "engine/core/FrameClock.h"

namespace lockstep {

bool HeadlessBackend::BeforeFrame(double frameEnd) {
    return frameEnd <= until + engine::FrameClock::TOLERANCE;
}

}  // namespace lockstep
