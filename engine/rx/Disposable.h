#pragma once

namespace engine {

/// What a Subscription ends: a subscriber's place in a stream, an operator's upstream, the
/// timers of a source.
class Disposable {
  public:
    Disposable() = default;
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    virtual ~Disposable() = default;

    /// Ends what this holds. Idempotent, and a no-op once the source has gone. Never destroys
    /// a callback that is running, so it is safe from inside any delivery.
    virtual void Dispose() = 0;
};

}  // namespace engine
