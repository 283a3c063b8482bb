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

/// One subscription to a stream the stage pieces react to, shared by pieces that joined one
/// after another with nothing else subscribing to that stream in between. It calls them in
/// the order they joined, skipping destroyed ones, so every subscriber of the stream sees the
/// order that one subscription per piece gives, at the cost of one per build.
class PieceFanOut {
  public:
    /// The streams pieces share a subscription to.
    enum class Stream { HalfTiming, Timing, GameOver, Pause };
    /// What a piece does on an item.
    using Action = void (*)(engine::Component& piece);
    /// One stream to join, what the piece does on it and, for a tick stream, its tick index.
    struct Joining {
        Stream stream;
        Action act;
        int idx = 0;
    };

    /// The fan-outs one piece has joined (at most three: its tick, game over and pause), left
    /// together as it is destroyed.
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

    /// While one is open, the pieces it sees joining share one fan-out per stream; outside one,
    /// each piece has its own. A stage build opens one.
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        friend class PieceFanOut;
        std::array<PieceFanOut*, 4> current{};
        BuildScope* outer;
        static inline BuildScope* open = nullptr;
    };

    /// From then on, as long as piece exists, act(piece) runs on every item of a broadcast
    /// stream (game over, pause), or once on the first tick carrying idx (tick streams).
    static void Join(Stream stream, engine::Component& piece, Action act, Memberships& into,
                     int idx = 0);
    /// Joins every stream of `joinings` in turn, as that many single joins would, in one call.
    static void Join(engine::Component& piece, std::initializer_list<Joining> joinings,
                     Memberships& into);

  private:
    struct Member {
        engine::Handle<engine::Component> piece;
        Action act;
        int idx;
        bool fired;
    };

    explicit PieceFanOut(Stream stream);
    ~PieceFanOut();
    PieceFanOut(const PieceFanOut&) = delete;
    PieceFanOut& operator=(const PieceFanOut&) = delete;

    bool IsTick() const { return stream == Stream::HalfTiming || stream == Stream::Timing; }
    void Leave();
    void DeliverAll();
    void DeliverTick(int count);
    void Fire(size_t position, size_t known);
    void EndDelivery();

    Stream stream;
    engine::Subscription subscription;
    std::vector<Member> members;  // in joining order
    // Tick streams: member positions by (idx, position); the first `sorted` are in order.
    std::vector<uint32_t> byIdx;
    size_t sorted = 0;
    const uint64_t* made = nullptr;  // the stream's subscription count
    uint64_t mark = 0;               // *made right after this one subscribed
    size_t live = 0;                 // members not destroyed yet
    int delivering = 0;

    // The lists of fan-outs gone, whose room the next build's take: so a retry allocates none.
    static constexpr size_t SPARE_LISTS = 8;
    static inline std::vector<std::vector<Member>> spareMembers;
    static inline std::vector<std::vector<uint32_t>> spareByIdx;
};

}  // namespace lockstep
