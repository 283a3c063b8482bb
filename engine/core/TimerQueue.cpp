#include "engine/core/TimerQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

TimerId TimerQueue::Schedule(double delay, std::function<void()> fn, ObjectId owner) {
    return Add(delay, std::move(fn), owner, 0, false);
}

TimerId TimerQueue::ScheduleRepeating(double period, std::function<void()> fn, ObjectId owner) {
    return Add(period, std::move(fn), owner, period, true);
}

TimerId TimerQueue::Add(double delay, std::function<void()> fn, ObjectId owner, double period,
                        bool repeating) {
    const TimerId id = nextId++;
    entries.emplace(id, Entry{std::move(fn), owner, period, repeating});
    Push(clock.time() + delay, id, clock.frameCount());
    return id;
}

void TimerQueue::Push(double time, TimerId id, uint64_t scheduledFrame) {
    heap.push_back({time, nextSeq++, id, scheduledFrame});
    std::push_heap(heap.begin(), heap.end(), Later{});
}

void TimerQueue::Cancel(TimerId id) {
    if (id == firing) {
        firingCancelled = true;  // erased once its callback returns
        return;
    }
    entries.erase(id);
}

void TimerQueue::RunDue() {
    const double now = clock.time() + FrameClock::TOLERANCE;
    const uint64_t frame = clock.frameCount();
    while (!heap.empty() && heap.front().time <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        const Due due = heap.back();
        heap.pop_back();
        auto it = entries.find(due.id);
        if (it == entries.end()) continue;  // cancelled
        if (due.scheduledFrame == frame) {
            deferred.push_back(due);  // counts only the deltas of later frames
            continue;
        }
        Entry& entry = it->second;
        if (entry.owner.IsSet() && !ObjectRegistry::Lookup(entry.owner)) {
            entries.erase(it);
            continue;
        }
        // Re-arm first, keeping the original schedule frame so a long frame catches up; a
        // period of zero fires once per frame instead of looping here forever.
        if (entry.repeating) {
            const bool positive = entry.period > FrameClock::TOLERANCE;
            Push(positive ? due.time + entry.period : now, due.id,
                 positive ? due.scheduledFrame : frame);
        }
        firing = due.id;
        firingCancelled = false;
        entry.fn();  // entries' references survive inserts, so the callback may add timers
        firing = 0;
        if (firingCancelled || !entry.repeating) entries.erase(due.id);
    }
    for (const Due& d : deferred) {
        heap.push_back(d);
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
    deferred.clear();
}

}  // namespace engine
