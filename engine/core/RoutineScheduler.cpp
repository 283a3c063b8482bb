/*
 * Keeps routines in a list in start order and resumes those whose wait is over. Start runs the
 * first step at once and lists the routine only if it has more to do; ResumeDue then calls each
 * due step and arms the wait it returns. Stopping only clears the alive flag, and Compact erases
 * the dead entries once the pass is over.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

RoutineId RoutineScheduler::Start(ObjectId owner, std::function<Wait()> step) {
    const RoutineId id = nextId++;
    Wait first = step();
    // Finished in its first step: never listed, so the id already reads as not running.
    if (first.kind() == Wait::Kind::Done) return id;
    Entry e{id, owner, std::move(step), Wait::NextFrame(), 0, 0, true};
    Arm(e, std::move(first));
    entries.push_back(std::move(e));
    return id;
}

void RoutineScheduler::Arm(Entry& e, Wait wait) {
    e.waitedFrom = clock.frameCount();
    // Read before the move below empties wait. A 0.5 second wait armed at time 2.0 is due at 2.5.
    e.dueTime = clock.time() + wait.seconds();
    e.wait = std::move(wait);
}

bool RoutineScheduler::WaitIsOver(const Entry& e) const {
    // Every wait lasts into a later frame, even one of zero seconds or a condition that already
    // holds.
    if (clock.frameCount() <= e.waitedFrom) return false;
    switch (e.wait.kind()) {
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::Seconds:
            return clock.time() + FrameClock::TOLERANCE >= e.dueTime;
        case Wait::Kind::Until:
            return e.wait.Holds();
        case Wait::Kind::Done:
            return false;
    }
    return false;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries) {
        // Marked, not erased: a step may call this while ResumeDue walks the list by index.
        if (e.id == id) e.alive = false;
    }
}

void RoutineScheduler::StopAllOf(ObjectId owner) {
    for (Entry& e : entries) {
        if (e.owner == owner) e.alive = false;
    }
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.alive; }));
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [id](const Entry& e) { return e.alive && e.id == id; });
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this step are appended and wait at least a frame, so the
    // count taken here covers everything that can resume now.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries[i].alive) continue;
        // A routine started with an unset owner id skips this check and runs until it finishes or
        // is stopped.
        if (entries[i].owner.IsSet() && !ObjectRegistry::Lookup(entries[i].owner)) {
            entries[i].alive = false;
            continue;
        }
        if (!WaitIsOver(entries[i])) continue;
        // The step may start routines (growing the vector), so never hold a reference across it.
        std::function<Wait()> step = std::move(entries[i].step);
        Wait next = step();
        Entry& e = entries[i];
        // The step may have stopped its own routine, in which case the wait it returned is
        // dropped.
        if (!e.alive || next.kind() == Wait::Kind::Done) {
            e.alive = false;
            continue;
        }
        e.step = std::move(step);
        Arm(e, std::move(next));
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // remove_if keeps the survivors in order, so later passes still resume in start order.
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.alive; }),
        entries.end());
}

}  // namespace engine
