#pragma once

#include <cstddef>

namespace engine {

/// What a Subscription ends: a subscriber's place in a stream, an operator's upstream, the
/// timers of a source.
class Disposable {
  public:
    Disposable() { ++live; }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    virtual ~Disposable() { --live; }

    /// Subscriptions, operator stages and timer leases alive now, in the whole program (for
    /// tools that watch for leaks; streams are used on one thread).
    static size_t LiveCount() { return live; }

    /// Ends what this holds. Idempotent, and a no-op once the source has gone. Never destroys
    /// a callback that is running, so it is safe from inside any delivery.
    virtual void Dispose() = 0;

  private:
    static inline size_t live = 0;
};

}  // namespace engine
