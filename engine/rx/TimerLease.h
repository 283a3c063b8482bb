#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/TimerId.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/SmallFunction.h"

namespace engine {

class TimerQueue;

/// The timers one subscription keeps on the current runtime's timer queue. Disposing (or
/// destroying) it cancels them; once that runtime has gone it touches nothing, so a
/// subscription may safely outlive its runtime.
class TimerLease : public Disposable {
  public:
    /// Binds to Runtime::Current(), which must exist.
    TimerLease();
    /// Cancels what is still pending.
    ~TimerLease() override { Dispose(); }

    /// Calls fn once, `delay` seconds of game time from now (counting the following frames).
    void Schedule(double delay, std::function<void()> fn);
    /// Calls fn once, `delay` seconds from now, as this lease's only timer; then its work is
    /// over and a component it is bound to lets it go.
    void ScheduleOnly(double delay, SmallFunction<void()> fn);
    /// Calls fn every `period` seconds, the first time one period from now.
    void ScheduleRepeating(double period, std::function<void()> fn);
    /// Cancels every timer still pending; safe from inside one of their callbacks.
    void Dispose() override;

  private:
    void Keep(TimerId id);

    TimerQueue* queue;
    std::weak_ptr<const void> runtimeAlive;
    std::vector<TimerId> ids;
    SmallFunction<void()> only;  // ScheduleOnly's callback: the queue's holds just this lease
};

}  // namespace engine
