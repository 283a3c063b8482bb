#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Subscription.h"

namespace lockstep {

/// One subscription to each of the streams a kind of stage piece joins, shared by pieces of
/// that kind that joined one after another with nothing else subscribing to any of those
/// streams in between. It calls them in the order they joined, skipping destroyed ones, so
/// every subscriber of each stream sees the order that one subscription per piece and stream
/// gives, at the cost of one per build. Each piece is one record, whatever its streams.
class PieceFanOut {
  public:
    /// The streams pieces share a subscription to.
    enum class Stream { HalfTiming, Timing, GameOver, Pause };
    /// What a piece does on an item.
    using Action = void (*)(engine::Component& piece);
    /// One stream a piece joins and what it does on its items.
    struct Reaction {
        Stream stream;
        Action act;
    };
    /// Most streams a kind joins.
    static constexpr size_t MOST_STREAMS = 3;

    /// The streams one kind of piece joins, in order, at most one of them a tick stream. Made
    /// once per kind and kept for the whole process: its address tells the kind, so telling
    /// whether a piece may share a fan-out costs one comparison.
    class Kind {
      public:
        constexpr Kind(std::initializer_list<Reaction> list) {
            for (const Reaction& reaction : list) {
                if (count < MOST_STREAMS) reactions[count++] = reaction;
            }
        }

      private:
        friend class PieceFanOut;
        std::array<Reaction, MOST_STREAMS> reactions{};
        size_t count = 0;
    };

    /// The fan-outs one piece has joined (at most three), left together as it is destroyed.
    class Memberships {
      public:
        /// Keeps `fanOut` to leave later.
        void Add(PieceFanOut* fanOut);
        /// Leaves every fan-out kept; from the piece's OnDestroy.
        void LeaveAll();

      private:
        std::array<PieceFanOut*, 3> joined{};
        uint8_t count = 0;
    };

    /// While one is open, the pieces it sees joining share fan-outs; outside one, each piece
    /// has its own. A stage build opens one.
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        friend class PieceFanOut;
        // The fan-outs pieces may still join, one per kind; when full, the oldest
        // slot is reused, which only costs sharing.
        std::array<PieceFanOut*, 4> current{};
        size_t reuse = 0;
        BuildScope* outer;
        static inline BuildScope* open = nullptr;
    };

    /// From then on, as long as piece exists, act(piece) runs on every item of a broadcast
    /// stream (game over, pause), or once on the first tick carrying idx (tick streams).
    static void Join(Stream stream, engine::Component& piece, Action act, Memberships& into,
                     int idx = 0);
    /// The same for every stream of `kind` in turn, as that many single joins would; idx is
    /// for its tick stream.
    static void Join(const Kind& kind, engine::Component& piece, Memberships& into, int idx = 0);

  private:
    struct Member {
        engine::Handle<engine::Component> piece;
        int idx;
        bool fired;
    };
    static constexpr size_t NO_TICK = MOST_STREAMS;

    explicit PieceFanOut(const Kind& kind);
    ~PieceFanOut();
    PieceFanOut(const PieceFanOut&) = delete;
    PieceFanOut& operator=(const PieceFanOut&) = delete;

    static bool IsTick(Stream stream) {
        return stream == Stream::HalfTiming || stream == Stream::Timing;
    }
    // The scope's place for the fan-out of `kind`: holding the one to join, or empty for a
    // new one.
    static PieceFanOut** SlotFor(BuildScope& scope, const Kind& kind);
    // Nothing else subscribed to its streams since it did, and some of its pieces are left.
    bool StillLast() const;
    void Subscribe(size_t slot);
    // Its last piece has left.
    void End();
    void DeliverAll(size_t slot);
    void DeliverTick(int count);
    void Fire(size_t position, size_t known);
    void EndDelivery();

    const Kind* kind;
    std::array<engine::Subscription, MOST_STREAMS> subscriptions;
    std::array<const uint64_t*, MOST_STREAMS> made{};  // each stream's subscription count
    std::array<uint64_t, MOST_STREAMS> marks{};        // *made right after this one subscribed
    size_t tick = NO_TICK;                             // which of the streams is a tick one
    std::vector<Member> members;                       // in joining order
    // Tick: member positions by (idx, position); the first `sorted` are in order.
    std::vector<uint32_t> byIdx;
    size_t sorted = 0;
    size_t live = 0;  // members not destroyed yet
    int delivering = 0;

    // The lists of fan-outs gone, whose room the next build's take: so a retry allocates none.
    static constexpr size_t SPARE_LISTS = 8;
    static inline std::vector<std::vector<Member>> spareMembers;
    static inline std::vector<std::vector<uint32_t>> spareByIdx;
};

}  // namespace lockstep
