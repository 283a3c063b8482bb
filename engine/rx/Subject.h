#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    /// Subscriptions made so far, ended or not: an unchanged count tells a subscriber that it
    /// is still the last one. The count itself, valid as long as the subject: a reader may
    /// hold on to it.
    const uint64_t& subscriptionsMade() const { return core->made; }

  private:
    struct Lease;

    struct Slot {
        Observer fn;
        Lease* lease;  // null once disposed
    };

    // Held by the subject (and by a delivery in progress). Its leases point at it plainly and
    // are told as it goes, so ending a subscription takes no reference count.
    struct Core : std::enable_shared_from_this<Core> {
        Core() = default;
        Core(const Core&) = delete;
        Core& operator=(const Core&) = delete;
        ~Core() {
            for (const Slot& s : slots) {
                if (s.lease) s.lease->core = nullptr;
            }
            if (late) {
                for (const Slot& s : *late) {
                    if (s.lease) s.lease->core = nullptr;
                }
            }
        }

        static Subscription Add(const std::shared_ptr<Core>& self, Observer fn) {
            auto lease = std::allocate_shared<Lease>(PoolAllocator<Lease>());
            lease->core = self.get();
            if (self->delivering > 0) {
                if (!self->late) self->late.emplace();
                lease->index = LATE | self->late->size();
                self->late->push_back(Slot{std::move(fn), lease.get()});
            } else {
                lease->index = self->slots.size();
                self->slots.push_back(Slot{std::move(fn), lease.get()});
            }
            ++self->liveCount;
            ++self->made;
            return Subscription(std::move(lease));
        }

        void Publish(const Args&... args) {
            // The snapshot is two counts: during a delivery `slots` stays as it is and new
            // subscribers queue in `late`, both in subscription order, so the first `count`
            // and `lateCount` are the subscribers present now, in place.
            const size_t count = slots.size();
            const size_t lateCount = late ? late->size() : 0;
            ++delivering;
            for (size_t i = 0; i < count; ++i) {
                const Slot& slot = slots[i];
                if (slot.lease) slot.fn(args...);
            }
            for (size_t i = 0; i < lateCount; ++i) {
                const Slot& slot = (*late)[i];
                if (slot.lease) slot.fn(args...);
            }
            if (--delivering > 0) return;
            if (late && !late->empty()) AdoptLate();
            if (deadCount > 0) Compact();
        }

        void Remove(size_t index) {
            Slot& slot = (index & LATE) ? (*late)[index & ~LATE] : slots[index];
            slot.lease = nullptr;
            --liveCount;
            ++deadCount;
            if (delivering > 0) return;  // it may be running; the delivery's end frees it
            // A move leaves the slot empty; a swap would move the callable three times.
            Observer released = std::move(slot.fn);
            if (deadCount * 2 > slots.size()) {
                // The released captures may destroy the subject: it lives until this ends.
                const std::shared_ptr<Core> keep = this->shared_from_this();
                Compact();
            }
        }  // `released` goes last: its captures may re-enter this subject

        void Compact() {
            // Destroyed once the slots are consistent again. The list is kept for the next
            // compaction; one started by a destructor meanwhile finds it taken and makes its own.
            std::vector<Observer> released = std::move(spareReleased);
            size_t kept = 0;
            for (Slot& s : slots) {
                if (!s.lease) {
                    if (s.fn) released.push_back(std::move(s.fn));
                    continue;
                }
                s.lease->index = kept;
                if (&slots[kept] != &s) slots[kept] = std::move(s);
                ++kept;
            }
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(kept), slots.end());
            deadCount = 0;
            released.clear();
            if (released.capacity() > spareReleased.capacity()) spareReleased.swap(released);
        }

        // Subscribers added during a delivery, which keeps `slots` in place, join it after.
        void AdoptLate() {
            for (Slot& s : *late) {
                if (s.lease) s.lease->index = slots.size();
                slots.push_back(std::move(s));
            }
            late->clear();
        }

        // Marks a lease's index as one into `late`.
        static constexpr size_t LATE = ~(~size_t{0} >> 1);

        std::vector<Slot> slots;               // keeps its room from build to build of a stage
        std::optional<std::deque<Slot>> late;  // made on first use: appended to while walked
        size_t liveCount = 0;
        size_t deadCount = 0;
        int delivering = 0;
        std::vector<Observer> spareReleased;
        uint64_t made = 0;  // subscriptions ever added
    };

    // Knows its slot by index (kept current by compaction), so disposing is O(1).
    struct Lease : Disposable {
        ~Lease() override { Dispose(); }
        void Dispose() override {
            if (Core* live = std::exchange(core, nullptr)) live->Remove(index);
        }
        Core* core = nullptr;  // null once disposed or once the subject has gone
        size_t index = 0;
    };

    std::shared_ptr<Core> core;
    mutable std::optional<Observable<Args...>>
        readSide;  // made once: every subscriber's stream is this one
};

}  // namespace engine
