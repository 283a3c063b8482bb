/*
 * Keeps the id of each timer it schedules so that Dispose can cancel them together. The queue is a
 * raw pointer, so each call tests the weak runtimeAlive token before touching it.
 */
#include "engine/rx/TimerLease.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/rx/FrameStreams.h"

namespace engine {

TimerLease::TimerLease()
    : queue(&Runtime::Current().timers()),
      runtimeAlive(Runtime::Current().Service<FrameStreams>().Lifetime()) {}

void TimerLease::Schedule(double delay, std::function<void()> fn) {
    if (runtimeAlive.expired()) return;
    Keep(queue->Schedule(delay, std::move(fn)));
}

void TimerLease::ScheduleOnly(double delay, SmallFunction<void()> fn) {
    if (runtimeAlive.expired()) return;
    only = std::move(fn);
    Keep(queue->Schedule(delay, [this] {
        // The callback moves to a local first, so it outlives its own run even if it disposes or
        // destroys this lease.
        const SmallFunction<void()> fn = std::move(only);
        RunThenFinish(fn);
    }));
}

void TimerLease::ScheduleRepeating(double period, std::function<void()> fn) {
    if (runtimeAlive.expired()) return;
    Keep(queue->ScheduleRepeating(period, std::move(fn)));
}

void TimerLease::Keep(TimerId id) {
    // Forget timers that already fired, so a long-lived Delay does not pile up ids.
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [this](TimerId pending) { return !queue->IsPending(pending); }),
              ids.end());
    ids.push_back(id);
}

void TimerLease::Dispose() {
    // Emptying ids before cancelling means a repeated Dispose, such as the destructor's, finds
    // nothing left to cancel.
    const std::vector<TimerId> held = std::move(ids);
    ids.clear();
    if (runtimeAlive.expired()) return;
    for (TimerId id : held) queue->Cancel(id);
}

}  // namespace engine
