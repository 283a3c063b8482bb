/*
 * Keeps tweens and sequences in a pool of slots and moves them forward by the frame delta. Step
 * walks order, skipping entries that a sequence drives or that were created this frame; it renders
 * a lone tween with RenderTween and hands a sequence to AdvanceSequence, which renders its
 * children through RunPass. Getters, setters and callbacks may call back into the manager, so
 * ending an entry merely clears alive, and the loops test it again after running one. Compact
 * releases the slots at the end of Step, when none of the step's callbacks is still running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"

namespace engine {

// Starts at 1 because serial 0 marks an unset id and a free slot.
uint64_t TweenManager::nextSerial = 1;

TweenManager::TweenManager() : clock(Runtime::Current().clock()) {}

// The serial rejects ids whose slot was reused; alive rejects entries that have ended but still
// wait for Compact.
const TweenManager::Entry* TweenManager::Find(TweenId id) const {
    if (!id.IsSet() || id.slot >= entries.size()) return nullptr;
    const Entry& e = entries[id.slot];
    return e.serial == id.serial && e.alive ? &e : nullptr;
}

TweenManager::Entry* TweenManager::Find(TweenId id) {
    return const_cast<Entry*>(std::as_const(*this).Find(id));
}

TweenId TweenManager::Allocate(bool isSequence) {
    uint32_t slot = 0;
    if (freeSlots.empty()) {
        slot = static_cast<uint32_t>(entries.size());
        entries.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    Entry& e = entries[slot];
    e.serial = nextSerial++;
    e.alive = true;
    e.isSequence = isSequence;
    e.createdFrame = clock.frameCount();
    if (isSequence && !spareItems.empty()) {
        e.items = std::move(spareItems.back());
        spareItems.pop_back();
    }
    order.push_back(slot);
    ++active;
    return {slot, e.serial};
}

TweenId TweenManager::CreateTween(std::function<glm::vec4()> getter,
                                  std::function<void(glm::vec4)> setter, glm::vec4 end,
                                  double duration) {
    const TweenId id = Allocate(false);
    Entry& e = entries[id.slot];
    e.getter = std::move(getter);
    e.setter = std::move(setter);
    e.givenEnd = end;
    // A negative duration becomes 0, and such a tween reaches its end the first time it runs past
    // its delay.
    e.duration = std::max(0.0, duration);
    return id;
}

TweenId TweenManager::CreateSequence() {
    return Allocate(true);
}

void TweenManager::SetEase(TweenId id, Ease ease) {
    Entry* e = Find(id);
    if (e && !e->isSequence && !e->parent.IsSet()) e->ease = ease;
}

void TweenManager::SetRelative(TweenId id, bool relative) {
    Entry* e = Find(id);
    if (e && !e->isSequence && !e->parent.IsSet()) e->relative = relative;
}

void TweenManager::SetDelay(TweenId id, double seconds) {
    Entry* e = Find(id);
    // Place has already counted the delay and loops into the item's length, so changing them
    // inside a sequence would break its timing.
    if (e && !e->parent.IsSet()) e->delay = std::max(0.0, seconds);
}

void TweenManager::SetLoops(TweenId id, int count, LoopType type) {
    Entry* e = Find(id);
    if (!e || e->parent.IsSet()) return;
    // Any negative count becomes -1, and 0 becomes 1.
    e->loops = count < 0 ? -1 : std::max(count, 1);
    e->loopType = type;
}

void TweenManager::SetOnComplete(TweenId id, std::function<void()> fn) {
    // Allowed inside a sequence too, since a completion callback does not affect the timing fixed
    // by Place.
    if (Entry* e = Find(id)) e->onComplete = std::move(fn);
}

void TweenManager::SetTarget(TweenId id, ObjectId target) {
    if (Entry* e = Find(id)) e->target = target;
}

TweenManager::Entry* TweenManager::Building(TweenId sequence) {
    Entry* s = Find(sequence);
    // The elapsed test closes building from the first positive delta, even while the sequence
    // still waits out its delay.
    return s && s->isSequence && !s->started && s->elapsed == 0 ? s : nullptr;
}

void TweenManager::Place(TweenId sequence, double start, TweenId tween) {
    Entry* s = Building(sequence);
    Entry* t = Find(tween);
    // Refusing sequences as items keeps nesting one level deep and also stops a sequence from
    // being added to itself.
    if (!s || !t || t->isSequence || t->parent.IsSet() || t->started || t->elapsed > 0) return;
    t->parent = sequence;
    // An endless child would give the sequence an infinite duration.
    if (t->loops < 0) t->loops = 1;
    Item item;
    item.start = std::max(0.0, start);
    item.length = t->delay + ActiveLength(*t);
    item.tween = tween;
    // Join reads lastStart. Append a 2 s tween to an empty sequence, then Join a 3 s one: both
    // start at 0, duration becomes 3, and the next Append starts at 3.
    s->lastStart = item.start;
    s->duration = std::max(s->duration, item.start + item.length);
    // upper_bound lands after equal starts, which keeps ties in insertion order.
    const auto at = std::upper_bound(s->items.begin(), s->items.end(), item.start,
                                     [](double time, const Item& i) { return time < i.start; });
    s->items.insert(at, std::move(item));
}

void TweenManager::Append(TweenId sequence, TweenId tween) {
    if (Entry* s = Building(sequence)) Place(sequence, s->duration, tween);
}

void TweenManager::Join(TweenId sequence, TweenId tween) {
    if (Entry* s = Building(sequence)) Place(sequence, s->lastStart, tween);
}

void TweenManager::Insert(TweenId sequence, double time, TweenId tween) {
    Place(sequence, time, tween);
}

void TweenManager::AppendInterval(TweenId sequence, double seconds) {
    if (Entry* s = Building(sequence)) s->duration += std::max(0.0, seconds);
}

void TweenManager::AddCallback(TweenId sequence, double time, std::function<void()> fn) {
    Entry* s = Building(sequence);
    if (!s || !fn) return;
    Item item;
    item.start = std::max(0.0, time);
    item.callback = std::move(fn);
    // lastStart stays untouched, so a Join after a callback still lines up with the last tween
    // placed.
    s->duration = std::max(s->duration, item.start);
    const auto at = std::upper_bound(s->items.begin(), s->items.end(), item.start,
                                     [](double t, const Item& i) { return t < i.start; });
    s->items.insert(at, std::move(item));
}

void TweenManager::AppendCallback(TweenId sequence, std::function<void()> fn) {
    if (Entry* s = Building(sequence)) AddCallback(sequence, s->duration, std::move(fn));
}

void TweenManager::InsertCallback(TweenId sequence, double time, std::function<void()> fn) {
    AddCallback(sequence, time, std::move(fn));
}

void TweenManager::Kill(TweenId id) {
    if (Entry* e = Find(id)) MarkDead(*e);
}

void TweenManager::Complete(TweenId id) {
    Entry* e = Find(id);
    // A setter or callback run by Complete may call Complete on the same id; completing stops that
    // from recursing.
    if (!e || e->completing) return;
    if (e->isSequence) {
        CompleteSequence(*e);
    } else {
        CompleteTween(*e);
    }
}

bool TweenManager::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

bool TweenManager::IsPlaying(TweenId id) const {
    const Entry* e = Find(id);
    return e && e->started && !e->finished;
}

bool TweenManager::TargetsAlive(const Entry& e) const {
    const auto gone = [](ObjectId target) {
        return target.IsSet() && ObjectRegistry::Lookup(target) == nullptr;
    };
    if (gone(e.target)) return false;
    for (const Item& item : e.items) {
        // Find gives null for callback items and for killed children, so a dead child's target no
        // longer ends the sequence.
        const Entry* child = Find(item.tween);
        if (child && gone(child->target)) return false;
    }
    return true;
}

// Leaves the callbacks in place, as one of them may be the caller. Marking a child leaves its
// parent running.
void TweenManager::MarkDead(Entry& e) {
    if (!e.alive) return;
    e.alive = false;
    --active;
    for (const Item& item : e.items) {
        if (Entry* child = Find(item.tween)) MarkDead(*child);
    }
}

void TweenManager::Finish(Entry& e) {
    // Dying first makes the id inactive by the time onComplete runs.
    MarkDead(e);
    // The callback stays in the dead entry until Compact, so it may kill or complete anything.
    if (e.onComplete) e.onComplete();
}

// Three loops of 0.5 s give 1.5. An endless loop of zero duration counts as 0, so it finishes at
// once and never reaches the division in RenderTween.
double TweenManager::ActiveLength(const Entry& e) {
    if (e.loops >= 0) return e.duration * e.loops;
    return e.duration > 0 ? std::numeric_limits<double>::infinity() : 0;
}

bool TweenManager::IsBackward(const Entry& e, int64_t cycle) {
    return e.loopType == LoopType::Yoyo && cycle % 2 != 0;
}

int64_t TweenManager::FinalCycle(const Entry& e, int64_t currentCycle) {
    return e.loops >= 0 ? e.loops - 1 : currentCycle;
}

// The getter may kill the tween, so callers test alive before they use the setter.
void TweenManager::Capture(Entry& e) {
    e.started = true;
    e.startValue = e.getter();
    e.endValue = e.relative ? e.startValue + e.givenEnd : e.givenEnd;
}

TweenManager::Progress TweenManager::RenderTween(Entry& e, double time) {
    if (time < e.delay - FrameClock::TOLERANCE) return Progress::Waiting;
    if (!e.started) {
        Capture(e);
        if (!e.alive) return Progress::Waiting;
    }
    const double activeTime = std::max(0.0, time - e.delay);
    if (activeTime >= ActiveLength(e) - FrameClock::TOLERANCE) {
        e.setter(EndValue(e, activeTime));
        return Progress::Finished;
    }
    // With duration 2, delay 1 and two yoyo loops, time 4.5 gives activeTime 3.5 and cycles 1.75:
    // cycle 1 runs backward at phase 0.75, so the curve is read at 0.25. A zero duration has
    // already returned as Finished.
    const double cycles = activeTime / e.duration;
    const double cycle = std::floor(cycles);
    const double phase = cycles - cycle;
    const bool backward = IsBackward(e, static_cast<int64_t>(cycle));
    const float eased = Evaluate(e.ease, static_cast<float>(backward ? 1 - phase : phase));
    e.setter(e.startValue * (1 - eased) + e.endValue * eased);
    return Progress::Running;
}

glm::vec4 TweenManager::EndValue(const Entry& e, double activeTime) {
    const int64_t current =
        e.duration > 0 ? static_cast<int64_t>(std::floor(activeTime / e.duration)) : 0;
    // Two yoyo loops end on cycle 1, which runs backward, so the tween rests on its start value.
    return IsBackward(e, FinalCycle(e, current)) ? e.startValue : e.endValue;
}

void TweenManager::CompleteTween(Entry& e) {
    if (e.finished) return;  // already at its end in its sequence's pass, completion run
    if (!TargetsAlive(e)) {
        MarkDead(e);
        return;
    }
    // Set before Capture because the getter can already call Complete.
    e.completing = true;
    if (!e.started) {
        Capture(e);
        if (!e.alive) return;
    }
    e.setter(EndValue(e, std::max(0.0, e.elapsed - e.delay)));
    if (e.alive) Finish(e);
}

// One large delta may cross several cycles, and each is played to its end before the next begins.
// With duration 1, three loops and activeTime 2.5 from cycle 0, the passes run to 1, 1 and 0.5.
void TweenManager::AdvanceSequence(Entry& s) {
    if (s.elapsed < s.delay - FrameClock::TOLERANCE) return;
    s.started = true;
    const double activeTime = std::max(0.0, s.elapsed - s.delay);
    const double length = s.duration;
    while (true) {
        const double cycleStart = static_cast<double>(s.cycle) * length;
        const bool backward = IsBackward(s, s.cycle);
        const double local = std::clamp(activeTime - cycleStart, 0.0, length);
        if (!RunPass(s, backward ? length - local : local, backward)) return;
        if (activeTime < cycleStart + length - FrameClock::TOLERANCE) return;
        // An empty sequence plays once even when looping forever.
        const bool lastCycle = s.loops >= 0 && s.cycle + 1 >= s.loops;
        if (lastCycle || length <= FrameClock::TOLERANCE) {
            Finish(s);
            return;
        }
        ++s.cycle;
        if (!BeginCycle(s)) return;
    }
}

bool TweenManager::RunPass(Entry& s, double position, bool backward) {
    // The items vector is fixed once the sequence has started, so references stay valid.
    const size_t count = s.items.size();
    for (size_t k = 0; k < count; ++k) {
        Item& item = s.items[backward ? count - 1 - k : k];
        if (!backward && position < item.start - FrameClock::TOLERANCE)
            break;  // sorted: the rest is later
        // Position falls on a backward pass, so this item's end has not been reached. Items are
        // sorted by start, not by end, so the scan must go on.
        if (backward && position > item.start + item.length + FrameClock::TOLERANCE) continue;
        if (!item.tween.IsSet()) {
            if (item.done) continue;
            // Marked before the call, so a callback that completes its own sequence is not run a
            // second time by the nested pass.
            item.done = true;
            item.callback();
            if (!s.alive) return false;
            continue;
        }
        Entry* child = Find(item.tween);
        // A child at its end is left alone for the rest of the cycle, so it does not overwrite a
        // later tween of the same property.
        if (!child || child->finished) continue;
        const double local = position - item.start;
        // Going backward, time is held at the child's delay so that its start value is set instead
        // of nothing. With delay 1 and local 0.5 it renders at 1 and counts as reached.
        const Progress progress =
            RenderTween(*child, backward ? std::max(local, child->delay) : local);
        if (!s.alive) return false;
        const bool reached = backward ? local <= child->delay + FrameClock::TOLERANCE
                                      : progress == Progress::Finished;
        if (!reached || !child->alive) continue;
        // Set before onComplete, so calling Complete on the child from there does nothing. The
        // child stays alive for further cycles, and its onComplete runs on each forward pass that
        // finishes it.
        child->finished = true;
        if (!backward && child->onComplete) {
            child->onComplete();
            if (!s.alive) return false;
        }
    }
    return true;
}

// A yoyo needs no rewind, as its next pass starts from the values the last one left. Clearing the
// flags lets callbacks and finished children run again.
bool TweenManager::BeginCycle(Entry& s) {
    if (s.loopType == LoopType::Restart) {
        // Latest first, so where tweens share a property the earliest one's start wins.
        for (size_t k = s.items.size(); k-- > 0;) {
            Entry* child = Find(s.items[k].tween);
            // A child that never started has no start value to restore.
            if (!child || !child->started) continue;
            child->setter(child->startValue);
            if (!s.alive) return false;
        }
    }
    for (Item& item : s.items) {
        item.done = false;
        if (Entry* child = Find(item.tween)) child->finished = false;
    }
    return true;
}

// The extra pass depends on direction alone. Completing a yoyo in cycle 0 with two loops plays
// forward to the end, then backward to 0; with three loops the last cycle is forward as well, so
// one pass is enough.
void TweenManager::CompleteSequence(Entry& s) {
    if (!TargetsAlive(s)) {
        MarkDead(s);
        return;
    }
    s.completing = true;
    // Completing may come before the delay has passed; this also closes building before callbacks
    // run.
    s.started = true;
    const bool backward = IsBackward(s, s.cycle);
    if (!RunPass(s, backward ? 0 : s.duration, backward)) return;
    if (IsBackward(s, FinalCycle(s, s.cycle)) != backward) {
        ++s.cycle;
        if (!BeginCycle(s) || !RunPass(s, backward ? s.duration : 0, !backward)) return;
    }
    Finish(s);
}

void TweenManager::Step(double delta) {
    const uint64_t frame = clock.frameCount();
    // Tweens created from callbacks land past `count` and wait for the next frame anyway.
    const size_t count = order.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference survives tweens created by callbacks because a deque keeps its elements in
        // place when it grows at the end. order is a vector and may move, so it is indexed afresh
        // each time.
        Entry& e = entries[order[i]];
        if (!e.alive || e.parent.IsSet() || e.createdFrame >= frame) continue;
        if (!TargetsAlive(e)) {
            MarkDead(e);
            continue;
        }
        e.elapsed += delta;
        if (e.isSequence) {
            AdvanceSequence(e);
        } else if (RenderTween(e, e.elapsed) == Progress::Finished && e.alive) {
            Finish(e);
        }
    }
    Compact();
}

void TweenManager::Compact() {
    // active counts the live entries and order lists them plus the dead, so equal sizes mean
    // nothing has ended.
    if (active == order.size()) return;
    size_t kept = 0;
    for (const uint32_t slot : order) {
        if (entries[slot].alive) {
            order[kept++] = slot;
        } else {
            dyingSlots.push_back(slot);
        }
    }
    // order is complete again before any entry is reset, so a tween created by a destructor is
    // appended to a consistent list.
    order.resize(kept);
    // A slot is offered for reuse only after its captures are gone: releasing them runs
    // destructors that might create tweens.
    for (size_t k = 0; k < dyingSlots.size(); ++k) {
        Entry& e = entries[dyingSlots[k]];
        ItemList items = std::move(e.items);
        // Resetting the entry drops its callbacks and sets the serial to 0, so old ids cannot
        // match the slot.
        e = Entry{};
        // A list that had to grow is kept for the next long sequence.
        if (items.capacity() > INLINE_ITEMS) {
            items.clear();
            spareItems.push_back(std::move(items));
        }
        freeSlots.push_back(dyingSlots[k]);
    }
    dyingSlots.clear();
}

}  // namespace engine
