#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ObservableValue.h"

namespace lockstep {

/// The clock everything moves in step with: a timing tick every TIMING_DURATION seconds and a
/// half tick in between, both carrying the tick count, and the phase within the tick.
class GameTimer : public engine::Component {
  public:
    /// The clock phase, 0 at a tick rising to 1; written once per frame.
    static const engine::ObservableValue<float>& Time();
    /// Timing ticks, each carrying the tick count.
    static engine::Observable<int> Timing();
    /// Half ticks, each carrying the tick count.
    static engine::Observable<int> HalfTiming();
    /// Subscriptions made so far to Timing and to HalfTiming.
    static const uint64_t& TimingSubscriptions();
    static const uint64_t& HalfTimingSubscriptions();

    /// The tick count (for tests and tools).
    int timingCount() const { return count; }

    /// Slack for phase comparisons, so sums of frame deltas that should land exactly on a
    /// tick are not a rounding error short of it.
    static constexpr double PHASE_EPSILON = 1e-9;

  protected:
    void Awake() override;

  private:
    void Step();

    double tickLength = 0;
    // The phase kept in double beside the published float, so long runs do not drift.
    double phase = 0;
    int count = 0;
    bool isHalfDone = false;
    // The frame of the last initialize, whose delta the new stage must not count.
    uint64_t resetFrame = 0;
};

}  // namespace lockstep
