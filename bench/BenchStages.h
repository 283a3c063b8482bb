#pragma once

#include "game/Game/Stage/Data/StageListData.h"

/// The stage lists the benchmarks play.
class BenchStages {
  public:
    /// One long stage: 1,000 steps per lane with a turn every 50 and a check point every 10 that
    /// wants the player standing there, so it plays to the end without a tap.
    static lockstep::StageListData Long();
    /// The stages the game ships with, read from the source tree.
    static lockstep::StageListData Shipped();
};
