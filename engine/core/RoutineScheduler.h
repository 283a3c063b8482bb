#pragma once

#include <functional>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/RoutineId.h"
#include "engine/core/Wait.h"

namespace engine {

class FrameClock;

/// Resumable routines, each owned by a component: a step function that is called again when
/// the Wait it returned is over. Advanced once per frame at the routine step.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const FrameClock& clock) : clock(clock) {}

    /// Runs the first step now; later steps at routine steps of following frames.
    RoutineId Start(ObjectId owner, std::function<Wait()> step);
    /// Stops one routine; unknown ids are ignored. Safe from inside a step.
    void Stop(RoutineId id);
    /// Stops every routine of an owner.
    void StopAllOf(ObjectId owner);
    size_t runningCount() const;
    bool IsRunning(RoutineId id) const;

    /// The routine step: resumes, in start order, every routine whose wait is over.
    void ResumeDue();

  private:
    struct Entry {
        RoutineId id;
        ObjectId owner;
        std::function<Wait()> step;
        Wait wait;
        uint64_t waitedFrom;  // frame in which the wait began
        double dueTime;
        bool alive;
    };
    bool WaitIsOver(const Entry& e) const;
    void Arm(Entry& e, Wait wait);
    void Compact();

    const FrameClock& clock;
    std::vector<Entry> entries;
    RoutineId nextId = 1;
};

}  // namespace engine
