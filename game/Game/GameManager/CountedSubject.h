#pragma once

#include <cstdint>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace lockstep {

/// A subject of the game's own streams that also counts the subscriptions made to it, so the
/// stage pieces can tell that nothing subscribed after the subscription they share. It lives
/// for the whole process, like the streams that use it.
template <class... Args>
class CountedSubject {
  public:
    /// Publishes as Subject::OnNext does.
    void OnNext(const Args&... args) { subject.OnNext(args...); }
    /// The read-side; each subscribing through it counts one.
    const engine::Observable<Args...>& AsObservable() const { return readSide; }
    /// Subscriptions made so far through AsObservable; the count itself, kept as long as the
    /// subject lives, so a reader may hold on to it.
    const uint64_t& subscriptionsMade() const { return made; }

  private:
    using Observer = typename engine::Observable<Args...>::Observer;

    engine::Subject<Args...> subject;
    uint64_t made = 0;
    engine::Observable<Args...> readSide{[this](Observer fn) {
        ++made;
        return subject.AsObservable().Subscribe(std::move(fn));
    }};
};

}  // namespace lockstep
