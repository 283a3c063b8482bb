#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/ObjectId.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/SmallVector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

namespace engine {

class FrameClock;

/// Owns and drives every tween and sequence of one runtime. Game code goes through the Tween and
/// Sequence handles and the Tweens helpers; this is the pool they forward to.
///
/// Timing: a tween or sequence created in frame k counts the deltas of frames k + 1, k + 2, …,
/// and ends in the first frame whose summed deltas reach its length within FrameClock::TOLERANCE.
/// Every operation on a killed, finished or unknown id does nothing, so stale handles are inert.
/// Complete on an infinite loop ends it where its current cycle ends.
class TweenManager : public RuntimeService {
  public:
    /// The ease of every tween that sets none.
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    /// Created by Runtime::Service; reads the clock of the current runtime, which owns it.
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Called once per frame by the frame driver (step 6): advances every playing tween and
    /// sequence by `delta` in creation order and runs their callbacks. Tweens created meanwhile
    /// start counting next frame.
    void Step(double delta);

    /// Starts a tween from the getter's value (read when it first runs) to `end` over
    /// `duration` seconds; it plays on its own until added to a sequence.
    TweenId CreateTween(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                        glm::vec4 end, double duration);
    /// Starts an empty sequence; fill it in the frame that creates it.
    TweenId CreateSequence();

    /// Tween settings; each may be changed until the tween is added to a sequence.
    void SetEase(TweenId id, Ease ease);
    /// The end value is added to the start value once that is read.
    void SetRelative(TweenId id, bool relative);
    /// Tween and sequence settings. A delay inside a sequence offsets the tween's start there.
    void SetDelay(TweenId id, double seconds);
    /// `count` cycles in all (0 counts as 1); -1 loops forever, except inside a sequence,
    /// where such a tween plays one cycle.
    void SetLoops(TweenId id, int count, LoopType type);
    /// Runs fn when the tween ends by itself or through Complete; never on Kill.
    void SetOnComplete(TweenId id, std::function<void()> fn);
    /// The tween ends (killed, no completion) once this object is destroyed; a sequence ends
    /// once the target of itself or of any tween in it is.
    void SetTarget(TweenId id, ObjectId target);

    /// Sequence building, before the sequence first runs. A tween must be fresh (not yet run,
    /// not in a sequence) and is then driven only by the sequence; anything else is ignored.
    /// Append places it at the sequence's current end.
    void Append(TweenId sequence, TweenId tween);
    /// Places the tween where the last appended, joined or inserted tween starts.
    void Join(TweenId sequence, TweenId tween);
    /// Places the tween at `time` seconds into the sequence.
    void Insert(TweenId sequence, double time, TweenId tween);
    /// Lengthens the sequence by `seconds` in which nothing new starts.
    void AppendInterval(TweenId sequence, double seconds);
    /// Calls fn when the sequence reaches its current end.
    void AppendCallback(TweenId sequence, std::function<void()> fn);
    /// Calls fn when the sequence reaches `time`.
    void InsertCallback(TweenId sequence, double time, std::function<void()> fn);

    /// Stops where it stands without completing (a sequence stops all of its tweens). On a
    /// tween inside a sequence, Kill and Complete act on that tween alone; the sequence's
    /// timing stays as it was.
    void Kill(TweenId id);
    /// Jumps to the end (the end of the last cycle; of the current one for infinite loops) and
    /// runs the completion. A sequence runs what it has not reached yet in its current cycle,
    /// callbacks included, then one more pass only if its last cycle runs the other way (a
    /// yoyo); other cycles are skipped. A tween whose target is gone is killed instead. Safe
    /// from inside any tween callback.
    void Complete(TweenId id);
    /// True until killed or finished.
    bool IsActive(TweenId id) const;
    /// Active, past its delay and not yet at its end.
    bool IsPlaying(TweenId id) const;
    /// Active tweens and sequences, counting the tweens inside sequences.
    size_t activeCount() const { return active; }

  private:
    enum class Progress { Waiting, Running, Finished };

    struct Item {
        double start = 0;
        double length = 0;  // of a tween: its delay and cycles
        TweenId tween;      // unset for a callback
        std::function<void()> callback;
        bool done = false;  // a callback's, for the current pass
    };

    // A tile's fall is a sequence of two: lists that short never touch the heap.
    static constexpr size_t INLINE_ITEMS = 2;
    using ItemList = SmallVector<Item, INLINE_ITEMS>;

    struct Entry {
        uint64_t serial = 0;  // 0: a free slot
        bool alive = false;
        bool isSequence = false;
        bool started = false;   // past its delay (a tween has read its start value)
        bool finished = false;  // a tween inside a sequence at the end of the current pass
        bool completing = false;
        uint64_t createdFrame = 0;
        TweenId parent;
        ObjectId target;
        double elapsed = 0;
        double delay = 0;
        double duration = 0;  // of one cycle
        int loops = 1;        // -1: forever
        LoopType loopType = LoopType::Restart;
        int64_t cycle = 0;  // a sequence's current cycle
        std::function<void()> onComplete;

        Ease ease = DEFAULT_EASE;
        bool relative = false;
        glm::vec4 startValue{0};
        glm::vec4 endValue{0};
        glm::vec4 givenEnd{0};
        std::function<glm::vec4()> getter;
        std::function<void(glm::vec4)> setter;

        ItemList items;  // sorted by start, ties in insertion order
        double lastStart = 0;
    };

    Entry* Find(TweenId id);
    const Entry* Find(TweenId id) const;
    TweenId Allocate(bool isSequence);
    /// The sequence if it is still being built, else null.
    Entry* Building(TweenId sequence);
    void Place(TweenId sequence, double start, TweenId tween);
    void AddCallback(TweenId sequence, double time, std::function<void()> fn);

    bool TargetsAlive(const Entry& e) const;
    void MarkDead(Entry& e);
    void Finish(Entry& e);

    static double ActiveLength(const Entry& e);
    static bool IsBackward(const Entry& e, int64_t cycle);
    /// The last cycle it plays; for an infinite loop the current one.
    static int64_t FinalCycle(const Entry& e, int64_t currentCycle);

    /// Reads the start value (and the end of a relative tween).
    void Capture(Entry& e);
    /// Sets the tween's value at `time` seconds since it began counting (delay included).
    Progress RenderTween(Entry& e, double time);
    /// The value where the cycle of activeTime, or the last cycle, ends.
    static glm::vec4 EndValue(const Entry& e, double activeTime);
    void CompleteTween(Entry& e);

    void AdvanceSequence(Entry& s);
    /// Brings every item of the current cycle up to `position`; false once the sequence died.
    bool RunPass(Entry& s, double position, bool backward);
    /// Resets the items for the next cycle; a restart rewinds the tweens to their start values.
    bool BeginCycle(Entry& s);
    void CompleteSequence(Entry& s);

    void Compact();

    const FrameClock& clock;
    std::deque<Entry> entries;         // stable addresses: callbacks may create tweens mid-step
    std::vector<uint32_t> order;       // live slots in creation order
    std::vector<uint32_t> freeSlots;   // reusable once their callbacks are released
    std::vector<uint32_t> dyingSlots;  // scratch for Compact
    std::vector<ItemList> spareItems;  // emptied item lists of freed sequences, grown past inline
    size_t active = 0;
    static uint64_t nextSerial;  // shared by all managers, so ids never match across runtimes
};

}  // namespace engine
