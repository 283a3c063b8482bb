#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/rx/Disposable.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/TimerLease.h"

namespace engine {

/// The subscribing side of an event stream: what an owner hands out, and what sources and
/// operators build. Copies subscribe to the same source.
template <class... Args>
class Observable {
  public:
    /// Receives each item; payloads arrive by const reference, never copied per subscriber.
    using Observer = std::function<void(const Args&...)>;
    /// Starts one subscription for an observer.
    using SubscribeFunction = std::function<Subscription(Observer)>;

    /// A stream that never emits.
    Observable() = default;
    /// A stream whose subscribing runs `subscribe`; how sources and operators are made.
    explicit Observable(SubscribeFunction subscribe) : subscribeFn(std::move(subscribe)) {}

    /// Calls onNext (taking the payload, or nothing) for every later item until the returned
    /// Subscription is disposed or destroyed.
    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& onNext) const {
        Observer observer = MakeObserver(std::forward<F>(onNext));
        if (!subscribeFn || !observer) return Subscription();
        return subscribeFn(std::move(observer));
    }

    /// Only the items for which pred (taking the payload, or nothing) is true.
    template <class P>
    Observable Where(P pred) const {
        return Observable([source = *this, pred = std::move(pred)](Observer fn) {
            return source.Subscribe([pred, fn = std::move(fn)](const Args&... args) {
                if (Call(pred, args...)) fn(args...);
            });
        });
    }

    /// Only the next item; the upstream subscription ends as it passes.
    Observable First() const {
        return Observable([source = *this](Observer fn) {
            auto state = std::make_shared<FirstState>();
            state->upstream = source.Subscribe(
                [weak = std::weak_ptr<FirstState>(state), fn = std::move(fn)](const Args&... args) {
                    const std::shared_ptr<FirstState> live = weak.lock();
                    if (!live || live->passed) return;
                    live->passed = true;
                    live->upstream.Dispose();
                    fn(args...);
                });
            // A source that emits while being subscribed has passed its item already.
            if (state->passed) state->upstream.Dispose();
            return Subscription(std::move(state));
        });
    }

    /// Every item again, `seconds` of scaled game time later (counting the frames after the
    /// one it arrived in), at the frame's timer step. Disposing drops the pending ones.
    Observable Delay(double seconds) const {
        return Observable([source = *this, seconds](Observer fn) {
            auto state = std::make_shared<DelayState>(std::move(fn));
            state->upstream = source.Subscribe(
                [weak = std::weak_ptr<DelayState>(state), seconds](const Args&... args) {
                    const std::shared_ptr<DelayState> live = weak.lock();
                    if (!live) return;
                    live->timers.Schedule(seconds, [weak, payload = std::make_tuple(args...)] {
                        if (const std::shared_ptr<DelayState> due = weak.lock()) {
                            std::apply(due->fn, payload);
                        }
                    });
                });
            return Subscription(std::move(state));
        });
    }

  private:
    struct FirstState : Disposable {
        void Dispose() override { upstream.Dispose(); }
        Subscription upstream;
        bool passed = false;
    };

    struct DelayState : Disposable {
        explicit DelayState(Observer fn) : fn(std::move(fn)) {}
        void Dispose() override {
            upstream.Dispose();
            timers.Dispose();
        }
        Observer fn;
        Subscription upstream;
        TimerLease timers;
    };

    // Callbacks may ignore the payload: a tick handler that only needs "a tick happened".
    template <class F>
    static decltype(auto) Call(F& f, [[maybe_unused]] const Args&... args) {
        if constexpr (std::is_invocable_v<F&, const Args&...>) {
            return f(args...);
        } else {
            static_assert(std::is_invocable_v<F&>, "takes the stream's payload or nothing");
            return f();
        }
    }

    template <class F>
    static Observer MakeObserver(F&& f) {
        if constexpr (std::is_invocable_v<std::decay_t<F>&, const Args&...>) {
            return Observer(std::forward<F>(f));
        } else {
            return Observer(
                [f = std::forward<F>(f)](const Args&... args) mutable { Call(f, args...); });
        }
    }

    SubscribeFunction subscribeFn;
};

}  // namespace engine
