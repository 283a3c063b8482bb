#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/TimerId.h"

namespace engine {

class FrameClock;

/// One-shot and repeating timers in scaled game time, fired at the frame's timer step in due
/// order. A timer counts only the frames after the one in which it was scheduled.
class TimerQueue {
  public:
    explicit TimerQueue(const FrameClock& clock) : clock(clock) {}

    /// Fires fn once, `delay` seconds from now. With an owner, it is dropped if the owner is
    /// destroyed first.
    TimerId Schedule(double delay, std::function<void()> fn, ObjectId owner = {});
    /// Fires fn every `period` seconds, the first time one period from now.
    TimerId ScheduleRepeating(double period, std::function<void()> fn, ObjectId owner = {});
    /// Cancels a timer; unknown or finished ids are ignored. Safe from inside a callback.
    void Cancel(TimerId id);
    /// True while the timer is scheduled.
    bool IsPending(TimerId id) const { return entries.count(id) != 0; }
    size_t pendingCount() const { return entries.size(); }

    /// The timer step: fires everything due by now, earliest first, ties in scheduling order.
    void RunDue();

  private:
    struct Entry {
        std::function<void()> fn;
        ObjectId owner;
        double period;
        bool repeating;
    };
    struct Due {
        double time;
        uint64_t seq;
        TimerId id;
        uint64_t scheduledFrame;
    };
    struct Later {
        bool operator()(const Due& a, const Due& b) const {
            return a.time != b.time ? a.time > b.time : a.seq > b.seq;
        }
    };
    TimerId Add(double delay, std::function<void()> fn, ObjectId owner, double period,
                bool repeating);
    void Push(double time, TimerId id, uint64_t scheduledFrame);

    const FrameClock& clock;
    std::unordered_map<TimerId, Entry> entries;
    std::vector<Due> heap;
    std::vector<Due> deferred;  // due but scheduled in the current frame
    TimerId firing = 0;
    bool firingCancelled = false;
    uint64_t nextSeq = 1;
    TimerId nextId = 1;
};

}  // namespace engine
