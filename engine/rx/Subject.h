#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
    struct Slot {
        Observer fn;
        uint64_t id;
        bool live;
    };

    // Held by the subject (and by a delivery in progress); subscriptions see it weakly.
    struct Core {
        static Subscription Add(const std::shared_ptr<Core>& self, Observer fn) {
            const uint64_t id = self->nextId++;
            self->slots.push_back(Slot{std::move(fn), id, true});
            ++self->liveCount;
            auto lease = std::make_shared<Lease>();
            lease->core = self;
            lease->id = id;
            return Subscription(std::move(lease));
        }

        void Publish(const Args&... args) {
            // The snapshot is a count: slots are only appended during a delivery and only
            // removed between deliveries, so the first `count` stay in place.
            const size_t count = slots.size();
            ++delivering;
            for (size_t i = 0; i < count; ++i) {
                const Slot& slot = slots[i];
                if (slot.live) slot.fn(args...);
            }
            if (--delivering == 0 && deadCount > 0) Compact();
        }

        void Remove(uint64_t id) {
            auto it =
                std::lower_bound(slots.begin(), slots.end(), id,
                                 [](const Slot& s, uint64_t wanted) { return s.id < wanted; });
            if (it == slots.end() || it->id != id || !it->live) return;
            it->live = false;
            --liveCount;
            ++deadCount;
            if (delivering > 0) return;  // it may be running; the delivery's end frees it
            Observer released;
            released.swap(it->fn);
            if (deadCount * 2 > slots.size()) Compact();
        }  // `released` goes last: its captures may re-enter this subject

        void Compact() {
            // Destroyed once the slots are consistent again. The list is kept for the next
            // compaction; one started by a destructor meanwhile finds it taken and makes its own.
            std::vector<Observer> released = std::move(spareReleased);
            for (Slot& s : slots) {
                if (!s.live && s.fn) released.emplace_back().swap(s.fn);
            }
            slots.erase(
                std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.live; }),
                slots.end());
            deadCount = 0;
            released.clear();
            if (released.capacity() > spareReleased.capacity()) spareReleased.swap(released);
        }

        // A deque keeps slots in place while subscribers added mid-delivery are appended.
        std::deque<Slot> slots;
        uint64_t nextId = 1;
        size_t liveCount = 0;
        size_t deadCount = 0;
        int delivering = 0;
        std::vector<Observer> spareReleased;
    };

    struct Lease : Disposable {
        void Dispose() override {
            if (const std::shared_ptr<Core> live = std::exchange(core, {}).lock()) live->Remove(id);
        }
        std::weak_ptr<Core> core;
        uint64_t id = 0;
    };

    std::shared_ptr<Core> core;
    mutable std::optional<Observable<Args...>>
        readSide;  // made once: every subscriber's stream is this one
};

}  // namespace engine
