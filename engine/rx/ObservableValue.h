#pragma once

#include <cstdint>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"

namespace engine {

/// A value that tells its subscribers when it changes. Hand out a const reference as the
/// read-only side: Value, Subscribe and AsObservable are const, SetValue is not.
template <class T>
class ObservableValue {
  public:
    /// Starts at T's default value.
    ObservableValue() = default;
    /// Starts at initial, without notifying.
    explicit ObservableValue(T initial) : current(std::move(initial)) {}

    /// The stored value; during a notification, already the new one.
    const T& Value() const { return current; }

    /// Stores v and, only if it differs from the stored value, publishes it to the subscribers.
    void SetValue(T v) {
        if (v == current) return;
        current = v;
        changed.OnNext(v);  // the local copy: a re-entrant SetValue must not alter this item
    }

    /// Subscriptions made so far, as Subject::subscriptionsMade.
    uint64_t subscriptionsMade() const { return changed.subscriptionsMade(); }

    /// Changes from now on; the current value is not replayed.
    Observable<T> AsObservable() const { return changed.AsObservable(); }

    /// Shorthand for AsObservable().Subscribe(onChange).
    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& onChange) const {
        return AsObservable().Subscribe(std::forward<F>(onChange));
    }

  private:
    T current{};
    Subject<T> changed;
};

}  // namespace engine
