#pragma once

#include "SoakMonitor.h"
#include "SoakPlayer.h"
#include "frontend/HeadlessBackend.h"

namespace lockstep {

/// The headless backend of a soak: the player's presses go in before each frame and the
/// monitor looks after each.
class SoakBackend : public HeadlessBackend {
  public:
    SoakBackend(engine::HeadlessApp& app, double until, SoakPlayer& player, SoakMonitor& monitor)
        : HeadlessBackend(app, until), player(player), monitor(monitor) {}

    bool BeforeFrame(double frameEnd) override;
    void Step() override;

  private:
    SoakPlayer& player;
    SoakMonitor& monitor;
};

}  // namespace lockstep
