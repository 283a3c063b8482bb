#include "frontend/HeadlessBackend.h"

#include "engine/core/TimerQueue.h"

namespace lockstep {

bool HeadlessBackend::BeforeFrame(double frameEnd) {
    return frameEnd <= until + engine::TimerQueue::EPSILON;
}

}  // namespace lockstep
