/*
 * Lets many stage pieces share one subscription per event stream while each piece still gets its
 * own call, in joining order. Join looks in the innermost open BuildScope for a fan-out of the
 * same kind and takes it if nothing has subscribed to its streams since; otherwise it creates one,
 * which subscribes in its constructor. Events arrive in DeliverAll or DeliverTick, which walk the
 * member list. Pieces leave through LeaveAll, and the last one out ends the subscriptions and
 * frees the fan-out, at once or when the running delivery finishes.
 */
#include "game/Game/Stage/PieceFanOut.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Timer/GameTimer.h"

namespace lockstep {

void PieceFanOut::Memberships::Add(PieceFanOut* fanOut) {
    if (count < joined.size()) joined[count++] = fanOut;
}

void PieceFanOut::Memberships::LeaveAll() {
    // Zeroed before the loop, so a second call finds nothing to leave and cannot lower a live
    // count twice.
    const uint8_t joinedCount = std::exchange(count, 0);
    for (uint8_t i = 0; i < joinedCount; ++i) {
        // End may delete the fan-out, so joined[i] must not be used after this.
        if (--joined[i]->live == 0) joined[i]->End();
    }
}

PieceFanOut::BuildScope::BuildScope() : outer(open) {
    open = this;
}

PieceFanOut::BuildScope::~BuildScope() {
    open = outer;
}

void PieceFanOut::Join(Stream stream, engine::Component& piece, Action act, Memberships& into,
                       int idx) {
    // A kind per stream and action met here, made at its first join and kept, like the
    // constant kinds, for the whole process.
    static std::vector<std::unique_ptr<Kind>> singles;
    auto single = std::find_if(singles.begin(), singles.end(), [&](const auto& kind) {
        return kind->reactions[0].stream == stream && kind->reactions[0].act == act;
    });
    if (single == singles.end()) {
        // Held by pointer, so growth of the list leaves each Kind at its address, which fan-outs
        // keep and SlotFor compares.
        single = singles.insert(singles.end(), std::make_unique<Kind>(Kind{Reaction{stream, act}}));
    }
    Join(**single, piece, into, idx);
}

void PieceFanOut::Join(const Kind& kind, engine::Component& piece, Memberships& into, int idx) {
    PieceFanOut** slot = BuildScope::open ? SlotFor(*BuildScope::open, kind) : nullptr;
    PieceFanOut* fanOut = slot ? *slot : nullptr;
    // Joined only while each of its subscriptions is still its stream's last one: then the
    // piece's place behind the others is the one subscriptions of its own would take.
    if (!fanOut || !fanOut->StillLast()) {
        fanOut = new PieceFanOut(kind);
        if (slot) *slot = fanOut;
    }
    if (fanOut->tick != NO_TICK) {
        // Taken before the member is added, so the size is the new member's position. The entry
        // lands behind the sorted part until the next outermost tick sorts it in.
        fanOut->byIdx.push_back(static_cast<uint32_t>(fanOut->members.size()));
    }
    fanOut->members.push_back(Member{&piece, idx, false});
    ++fanOut->live;
    into.Add(fanOut);
}

// Looks through the slots for the kind before settling for an empty one, since a slot emptied by a
// deleted fan-out can lie ahead of the match. With neither, reuse gives up slots 0, 1, 2, 3 and
// then 0 again.
PieceFanOut** PieceFanOut::SlotFor(BuildScope& scope, const Kind& kind) {
    PieceFanOut** empty = nullptr;
    for (PieceFanOut*& fanOut : scope.current) {
        if (fanOut && fanOut->kind == &kind) return &fanOut;
        if (!fanOut && !empty) empty = &fanOut;
    }
    if (empty) return empty;
    PieceFanOut** oldest = &scope.current[scope.reuse];
    scope.reuse = (scope.reuse + 1) % scope.current.size();
    *oldest = nullptr;  // forgotten by the scope, still serving its pieces
    return oldest;
}

bool PieceFanOut::StillLast() const {
    // A fan-out that ended during its own delivery still exists with its subscriptions disposed,
    // so a piece joining it would get no calls.
    if (live == 0) return false;
    for (size_t i = 0; i < kind->count; ++i) {
        // With a mark of 7, one more subscription elsewhere moves the count to 8, and the next
        // piece gets a new fan-out.
        if (*made[i] != marks[i]) return false;
    }
    return true;
}

namespace {

template <class T>
void TakeSpare(std::vector<std::vector<T>>& spare, std::vector<T>& list) {
    if (spare.empty()) return;
    list = std::move(spare.back());
    spare.pop_back();
}

template <class T>
void GiveSpare(std::vector<std::vector<T>>& spare, std::vector<T>& list, size_t most) {
    if (list.capacity() == 0 || spare.size() >= most) return;
    // Clearing a vector keeps its capacity, which is what the next fan-out takes over.
    list.clear();
    spare.push_back(std::move(list));
}

}  // namespace

PieceFanOut::PieceFanOut(const Kind& of) : kind(&of) {
    TakeSpare(spareMembers, members);
    for (size_t i = 0; i < kind->count; ++i) {
        if (IsTick(kind->reactions[i].stream) && tick == NO_TICK) tick = i;
        Subscribe(i);
    }
    if (tick != NO_TICK) TakeSpare(spareByIdx, byIdx);
}

void PieceFanOut::Subscribe(size_t slot) {
    engine::Subscription& subscription = subscriptions[slot];
    switch (kind->reactions[slot].stream) {
        case Stream::HalfTiming:
            subscription = GameTimer::HalfTiming().Subscribe([this](int c) { DeliverTick(c); });
            made[slot] = &GameTimer::HalfTimingSubscriptions();
            break;
        case Stream::Timing:
            subscription = GameTimer::Timing().Subscribe([this](int c) { DeliverTick(c); });
            made[slot] = &GameTimer::TimingSubscriptions();
            break;
        case Stream::GameOver:
            subscription =
                GameStateHandler::OnGameOverEvent().Subscribe([this, slot] { DeliverAll(slot); });
            made[slot] = &GameStateHandler::GameOverSubscriptions();
            break;
        case Stream::Pause:
            subscription =
                GameStateHandler::OnPauseEvent().Subscribe([this, slot] { DeliverAll(slot); });
            made[slot] = &GameStateHandler::PauseSubscriptions();
            break;
    }
    // Read after subscribing, so the fan-out's own subscription is included and is not mistaken
    // for a later one.
    marks[slot] = *made[slot];
}

PieceFanOut::~PieceFanOut() {
    GiveSpare(spareMembers, members, SPARE_LISTS);
    GiveSpare(spareByIdx, byIdx, SPARE_LISTS);
    // Empties its slot in the open scope and in those around it, so a later Join cannot read a
    // deleted fan-out.
    for (BuildScope* scope = BuildScope::open; scope; scope = scope->outer) {
        for (PieceFanOut*& fanOut : scope->current) {
            if (fanOut == this) fanOut = nullptr;
        }
    }
}

void PieceFanOut::End() {
    // Where each piece's own subscriptions would have ended, the shared ones end.
    for (size_t i = 0; i < kind->count; ++i) subscriptions[i].Dispose();
    // During a delivery the loop still reads the members, so EndDelivery does the deleting
    // instead.
    if (delivering == 0) delete this;
}

void PieceFanOut::DeliverAll(size_t slot) {
    // Like a subject: the pieces present now, in order, skipping any destroyed meanwhile.
    const size_t known = members.size();
    const Action act = kind->reactions[slot].act;
    ++delivering;
    for (size_t i = 0; i < known; ++i) {
        // Indexed afresh each turn: a piece joining meanwhile may move the list.
        if (engine::Component* piece = members[i].piece.Get()) act(*piece);
    }
    EndDelivery();
}

void PieceFanOut::DeliverTick(int count) {
    const size_t known = members.size();
    ++delivering;
    // Sorts in the outermost delivery only: a nested tick that sorted would shift entries under
    // the outer loop's position.
    if (delivering == 1 && sorted < byIdx.size()) {
        std::sort(byIdx.begin(), byIdx.end(), [this](uint32_t a, uint32_t b) {
            return members[a].idx != members[b].idx ? members[a].idx < members[b].idx : a < b;
        });
        sorted = byIdx.size();
    }
    // The ones carrying `count` in joining order: the sorted part, then any joined since.
    size_t at = static_cast<size_t>(
        std::lower_bound(byIdx.begin(), byIdx.begin() + static_cast<std::ptrdiff_t>(sorted), count,
                         [this](uint32_t p, int idx) { return members[p].idx < idx; }) -
        byIdx.begin());
    // Members with idx 3, 1, 3 give byIdx 1, 0, 2; for count 3, at starts at 1 and positions 0 and
    // 2 fire, in joining order.
    for (; at < sorted && members[byIdx[at]].idx == count; ++at) Fire(byIdx[at], known);
    // The sorted part holds exactly the positions 0 to sorted - 1, so members joined since are
    // reached directly by position.
    for (size_t p = sorted; p < known; ++p) {
        if (members[p].idx == count) Fire(p, known);
    }
    EndDelivery();
}

void PieceFanOut::Fire(size_t position, size_t known) {
    if (position >= known || members[position].fired) return;
    engine::Component* piece = members[position].piece.Get();
    if (!piece) return;
    members[position].fired = true;  // once, even if the piece makes the tick again
    kind->reactions[tick].act(*piece);
}

// Nested deliveries are counted, so deletion waits for the outermost one; a caller must not touch
// the fan-out afterwards.
void PieceFanOut::EndDelivery() {
    if (--delivering == 0 && live == 0) delete this;
}

}  // namespace lockstep
