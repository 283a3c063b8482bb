#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Subscription.h"

namespace lockstep {

class CheckPointController;
class FloorController;
class GoalController;
class HoverCheckPointController;

/// The timed reveal of a freshly built stage: the tiles rise pair by pair, then Waiting begins
/// and the other pieces appear, 0.1 s before a timing tick.
class StageShower : public engine::Component {
  public:
    /// Whole ticks added to the reveal's duration.
    static constexpr int SHOW_DURATION_TIMING_COUNT = 1;

    /// Called by the stage generator inside the initialize event, after the clock has reset
    /// its phase: reveals the tiles, then raises Waiting and shows the other pieces.
    void ShowStage(const std::vector<engine::Handle<FloorController>>& firstFloors,
                   const std::vector<engine::Handle<FloorController>>& secondFloors,
                   const std::vector<engine::Handle<CheckPointController>>& checkPoints,
                   const std::vector<engine::Handle<HoverCheckPointController>>& hoverCheckPoints,
                   const std::vector<engine::Handle<GoalController>>& goals);
    /// The tiles' part: one pair of tiles (tile i of each lane) rises per period, so that the
    /// last pair settles as the reveal ends.
    void ShowFloors(const std::vector<engine::Handle<FloorController>>& firstFloors,
                    const std::vector<engine::Handle<FloorController>>& secondFloors);
    /// Shows every check point, then every hover check point, then every goal.
    void ShowGimmicks(
        const std::vector<engine::Handle<CheckPointController>>& checkPoints,
        const std::vector<engine::Handle<HoverCheckPointController>>& hoverCheckPoints,
        const std::vector<engine::Handle<GoalController>>& goals);

  private:
    // Seconds from the start of the current reveal to the start of Waiting.
    double showDuration = 0;
    // The pairs' interval, ended after the last pair (or by the next reveal, whose build has
    // already destroyed the tiles this one would show).
    engine::Subscription floorInterval;
};

}  // namespace lockstep
