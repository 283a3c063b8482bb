#pragma once

#include <type_traits>
#include <utility>

#include "engine/rx/Observable.h"

namespace engine {

/// One item `seconds` of scaled game time after subscribing (counting the frames after the one
/// it was subscribed in), at the frame's timer step; then it ends.
Observable<> Timer(double seconds);

/// An item every `period` seconds of game time, the first one period after subscribing.
Observable<> Interval(double period);

/// The current runtime's per-frame stream: one item per frame after the components' Updates.
Observable<> EveryUpdate();

/// getter's value at subscribe, reported at once; then, checked once per frame on the
/// per-frame stream, each value that differs from the last one reported.
template <class Getter>
auto EveryValueChanged(Getter getter) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    return Observable<T>([getter = std::move(getter)](typename Observable<T>::Observer fn) {
        Getter read = getter;
        T last = read();
        fn(last);
        return EveryUpdate().Subscribe(
            [read = std::move(read), fn = std::move(fn), last = std::move(last)]() mutable {
                T now = read();
                if (now == last) return;
                last = std::move(now);
                fn(last);
            });
    });
}

}  // namespace engine
