#pragma once

#include <cstddef>
#include <utility>

namespace engine {

class Component;

/// What a Subscription ends: a subscriber's place in a stream, an operator's upstream, the
/// timers of a source.
class Disposable {
  public:
    Disposable() { ++live; }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    virtual ~Disposable() {
        if (alive) *alive = false;
        --live;
    }

    /// Subscriptions, operator stages and timer leases alive now, in the whole program (for
    /// tools that watch for leaks; streams are used on one thread).
    static size_t LiveCount() { return live; }

    /// Ends what this holds. Idempotent, and a no-op once the source has gone. Never destroys
    /// a callback that is running, so it is safe from inside any delivery.
    virtual void Dispose() = 0;

  protected:
    /// For a one-shot whose work ends with `last` (its item passed on): runs it, then, if this
    /// is still alive, lets the component it was bound to with AddTo release it, which may
    /// destroy it. So pausing or replaying many times on one object does not pile up spent
    /// subscriptions until it is destroyed.
    template <class F>
    void RunThenFinish(F&& last) {
        bool stillAlive = true;
        bool* outer = std::exchange(alive, &stillAlive);
        last();
        if (!stillAlive) {
            if (outer) *outer = false;
            return;
        }
        alive = outer;
        if (!outer) Finished();
    }

  private:
    friend class Subscription;
    void Finished();

    static inline size_t live = 0;
    Component* boundTo = nullptr;  // set by AddTo, cleared as the component ends it
    bool* alive = nullptr;         // while RunThenFinish runs: cleared by the destructor
};

}  // namespace engine
