/*
 * Builds the time and frame streams; subscribing to a timer stream makes a pooled TimerLease of
 * its own, owned by the returned Subscription.
 */
#include "engine/rx/Sources.h"

#include <memory>

#include "engine/core/BlockPool.h"
#include "engine/core/Runtime.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/TimerLease.h"

namespace engine {

namespace {

Observable<> TimerStream(double seconds, bool repeating) {
    return Observable<>([seconds, repeating](Observable<>::Observer fn) {
        auto lease = std::allocate_shared<TimerLease>(PoolAllocator<TimerLease>());
        if (repeating) {
            lease->ScheduleRepeating(seconds, std::move(fn));
        } else {
            lease->ScheduleOnly(seconds, std::move(fn));
        }
        return Subscription(std::move(lease));
    });
}

}  // namespace

Observable<> Timer(double seconds) {
    return TimerStream(seconds, false);
}

Observable<> Interval(double period) {
    return TimerStream(period, true);
}

Observable<> EveryUpdate() {
    // The runtime is looked up at this call, not at subscribing, so a kept stream stays with the
    // runtime current here.
    return Runtime::Current().Service<FrameStreams>().EveryUpdate();
}

}  // namespace engine
