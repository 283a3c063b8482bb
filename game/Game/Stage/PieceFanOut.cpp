#include "game/Game/Stage/PieceFanOut.h"

#include <algorithm>
#include <utility>

#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Timer/GameTimer.h"

namespace lockstep {

void PieceFanOut::Memberships::Add(PieceFanOut* fanOut) {
    if (count < joined.size()) joined[count++] = fanOut;
}

void PieceFanOut::Memberships::LeaveAll() {
    const uint8_t joinedCount = std::exchange(count, 0);
    for (uint8_t i = 0; i < joinedCount; ++i) joined[i]->Leave();
}

PieceFanOut::BuildScope::BuildScope() : outer(open) {
    open = this;
}

PieceFanOut::BuildScope::~BuildScope() {
    open = outer;
}

void PieceFanOut::Join(Stream stream, engine::Component& piece, Action act, Memberships& into,
                       int idx) {
    Join(piece, {Joining{stream, act, idx}}, into);
}

void PieceFanOut::Join(engine::Component& piece, std::initializer_list<Joining> joinings,
                       Memberships& into) {
    BuildScope* scope = BuildScope::open;
    const engine::Handle<engine::Component> handle(piece);
    for (const Joining& joining : joinings) {
        const auto kind = static_cast<size_t>(joining.stream);
        PieceFanOut* fanOut = scope ? scope->current[kind] : nullptr;
        // Joined only while its subscription is still the stream's last one: then the piece's
        // place behind the others is the one a subscription of its own would take.
        if (!fanOut || fanOut->live == 0 || fanOut->mark != *fanOut->made) {
            fanOut = new PieceFanOut(joining.stream);
            if (scope) scope->current[kind] = fanOut;
        }
        if (fanOut->IsTick()) {
            fanOut->byIdx.push_back(static_cast<uint32_t>(fanOut->members.size()));
        }
        fanOut->members.push_back(Member{handle, joining.act, joining.idx, false});
        ++fanOut->live;
        into.Add(fanOut);
    }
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
    list.clear();
    spare.push_back(std::move(list));
}

}  // namespace

PieceFanOut::PieceFanOut(Stream kind) : stream(kind) {
    TakeSpare(spareMembers, members);
    if (IsTick()) TakeSpare(spareByIdx, byIdx);
    switch (stream) {
        case Stream::HalfTiming:
            subscription = GameTimer::HalfTiming().Subscribe([this](int c) { DeliverTick(c); });
            made = &GameTimer::HalfTimingSubscriptions();
            break;
        case Stream::Timing:
            subscription = GameTimer::Timing().Subscribe([this](int c) { DeliverTick(c); });
            made = &GameTimer::TimingSubscriptions();
            break;
        case Stream::GameOver:
            subscription = GameStateHandler::OnGameOverEvent().Subscribe([this] { DeliverAll(); });
            made = &GameStateHandler::GameOverSubscriptions();
            break;
        case Stream::Pause:
            subscription = GameStateHandler::OnPauseEvent().Subscribe([this] { DeliverAll(); });
            made = &GameStateHandler::PauseSubscriptions();
            break;
    }
    mark = *made;
}

PieceFanOut::~PieceFanOut() {
    GiveSpare(spareMembers, members, SPARE_LISTS);
    GiveSpare(spareByIdx, byIdx, SPARE_LISTS);
    for (BuildScope* scope = BuildScope::open; scope; scope = scope->outer) {
        for (PieceFanOut*& fanOut : scope->current) {
            if (fanOut == this) fanOut = nullptr;
        }
    }
}

void PieceFanOut::Leave() {
    if (--live > 0) return;
    // Where each piece's own subscription would have ended, the shared one ends.
    subscription.Dispose();
    if (delivering == 0) delete this;
}

void PieceFanOut::DeliverAll() {
    // Like a subject: the pieces present now, in order, skipping any destroyed meanwhile.
    const size_t known = members.size();
    ++delivering;
    for (size_t i = 0; i < known; ++i) {
        const Member member = members[i];  // a piece joining meanwhile may move the list
        if (engine::Component* piece = member.piece.Get()) member.act(*piece);
    }
    EndDelivery();
}

void PieceFanOut::DeliverTick(int count) {
    const size_t known = members.size();
    ++delivering;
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
    for (; at < sorted && members[byIdx[at]].idx == count; ++at) Fire(byIdx[at], known);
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
    members[position].act(*piece);
}

void PieceFanOut::EndDelivery() {
    if (--delivering == 0 && live == 0) delete this;
}

}  // namespace lockstep
