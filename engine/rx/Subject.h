#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subscription.h"

namespace engine {

/// A multicast event stream. Its owner keeps it private, publishes with OnNext and hands out
/// AsObservable(). Subject and subscriptions may be destroyed in either order.
template <class... Args>
class Subject {
  public:
    using Observer = typename Observable<Args...>::Observer;

    /// A stream with no subscribers yet.
    Subject() : core(std::make_shared<Core>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    /// Delivers one item synchronously to the subscribers present now, in subscription order,
    /// skipping any disposed meanwhile, even if a subscriber destroys the subject. An item
    /// published during the delivery reaches everyone before this one goes on. Allocates
    /// nothing, except to release subscribers disposed during the delivery.
    void OnNext(const Args&... args) {
        const std::shared_ptr<Core> keep = core;  // a subscriber may destroy this subject
        keep->Publish(args...);
    }

    /// The read-only side. Subscribing after the subject has gone gives an empty subscription.
    Observable<Args...> AsObservable() const {
        if (!readSide) {
            readSide = Observable<Args...>([weak = std::weak_ptr<Core>(core)](Observer fn) {
                const std::shared_ptr<Core> live = weak.lock();
                return live ? Core::Add(live, std::move(fn)) : Subscription();
            });
        }
        return *readSide;
    }

    /// Subscribers not disposed yet.
    size_t observerCount() const { return core->liveCount; }

  private:
    struct Lease;

    struct Slot {
        Observer fn;
        Lease* lease;  // null once disposed
    };

    // Held by the subject (and by a delivery in progress); subscriptions see it weakly.
    struct Core {
        static Subscription Add(const std::shared_ptr<Core>& self, Observer fn) {
            auto lease = std::allocate_shared<Lease>(PoolAllocator<Lease>());
            lease->core = self;
            lease->index = self->slots.size();
            self->slots.push_back(Slot{std::move(fn), lease.get()});
            ++self->liveCount;
            return Subscription(std::move(lease));
        }

        void Publish(const Args&... args) {
            // The snapshot is a count: slots are only appended during a delivery and only
            // removed between deliveries, so the first `count` stay in place.
            const size_t count = slots.size();
            ++delivering;
            for (size_t i = 0; i < count; ++i) {
                const Slot& slot = slots[i];
                if (slot.lease) slot.fn(args...);
            }
            if (--delivering == 0 && deadCount > 0) Compact();
        }

        void Remove(size_t index) {
            Slot& slot = slots[index];
            slot.lease = nullptr;
            --liveCount;
            ++deadCount;
            if (delivering > 0) return;  // it may be running; the delivery's end frees it
            Observer released;
            released.swap(slot.fn);
            if (deadCount * 2 > slots.size()) Compact();
        }  // `released` goes last: its captures may re-enter this subject

        void Compact() {
            // Destroyed once the slots are consistent again. The list is kept for the next
            // compaction; one started by a destructor meanwhile finds it taken and makes its own.
            std::vector<Observer> released = std::move(spareReleased);
            size_t kept = 0;
            for (Slot& s : slots) {
                if (!s.lease) {
                    if (s.fn) released.emplace_back().swap(s.fn);
                    continue;
                }
                s.lease->index = kept;
                if (&slots[kept] != &s) slots[kept] = std::move(s);
                ++kept;
            }
            slots.resize(kept);
            deadCount = 0;
            released.clear();
            if (released.capacity() > spareReleased.capacity()) spareReleased.swap(released);
        }

        // A deque keeps slots in place while subscribers added mid-delivery are appended.
        std::deque<Slot> slots;
        size_t liveCount = 0;
        size_t deadCount = 0;
        int delivering = 0;
        std::vector<Observer> spareReleased;
    };

    // Knows its slot by index (kept current by compaction), so disposing is O(1).
    struct Lease : Disposable {
        ~Lease() override { Dispose(); }
        void Dispose() override {
            if (const std::shared_ptr<Core> live = std::exchange(core, {}).lock())
                live->Remove(index);
        }
        std::weak_ptr<Core> core;
        size_t index = 0;
    };

    std::shared_ptr<Core> core;
    mutable std::optional<Observable<Args...>>
        readSide;  // made once: every subscriber's stream is this one
};

}  // namespace engine
