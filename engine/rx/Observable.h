#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/SmallFunction.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/TimerLease.h"

namespace engine {

/// The subscribing side of an event stream: what an owner hands out, and what sources and
/// operators build. Copies subscribe to the same source.
template <class... Args>
class Observable {
  public:
    /// Receives each item; payloads arrive by const reference, never copied per subscriber.
    using Observer = SmallFunction<void(const Args&...)>;

    /// A stream that never emits.
    Observable() = default;
    /// A stream whose subscribing runs `subscribe` (taking an Observer, returning its
    /// Subscription); how sources and operators are made. Copies share it without copying it.
    template <class F>
    requires std::is_invocable_r_v<Subscription, const F&, Observer>
    explicit Observable(F subscribe)
        : source(std::allocate_shared<const FunctionSource<F>>(PoolAllocator<FunctionSource<F>>(),
                                                               std::move(subscribe))) {}

    /// Calls onNext (taking the payload, or nothing) for every later item until the returned
    /// Subscription is disposed or destroyed.
    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& onNext) const {
        Observer observer = MakeObserver(std::forward<F>(onNext));
        if (!source || !observer) return Subscription();
        return source->Subscribe(std::move(observer));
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
            auto state =
                std::allocate_shared<FirstState>(PoolAllocator<FirstState>(), std::move(fn));
            // The upstream ends before the state goes, so it never calls a freed state.
            FirstState* live = state.get();
            state->upstream =
                source.Subscribe([live](const Args&... args) { live->Pass(args...); });
            // A source that emits while being subscribed has passed its item already.
            if (state->passed) state->upstream.Dispose();
            return Subscription(std::move(state));
        });
    }

    /// Every item again, `seconds` of scaled game time later (counting the frames after the
    /// one it arrived in), at the frame's timer step. Disposing drops the pending ones.
    Observable Delay(double seconds) const {
        return Observable([source = *this, seconds](Observer fn) {
            auto state =
                std::allocate_shared<DelayState>(PoolAllocator<DelayState>(), std::move(fn));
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
    // A subscribing runs F; held once, however often the stream is copied.
    struct Source {
        virtual ~Source() = default;
        virtual Subscription Subscribe(Observer fn) const = 0;
    };
    template <class F>
    struct FunctionSource : Source {
        explicit FunctionSource(F fn) : subscribe(std::move(fn)) {}
        Subscription Subscribe(Observer fn) const override { return subscribe(std::move(fn)); }
        F subscribe;
    };

    struct FirstState : Disposable {
        explicit FirstState(Observer fn) : downstream(std::move(fn)) {}
        void Dispose() override { upstream.Dispose(); }
        void Pass(const Args&... args) {
            if (passed) return;
            passed = true;
            upstream.Dispose();
            // Taken out first: the subscriber may end this state while it runs.
            const Observer fn = std::move(downstream);
            RunThenFinish([&] { fn(args...); });
        }
        Observer downstream;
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

    std::shared_ptr<const Source> source;
};

}  // namespace engine
