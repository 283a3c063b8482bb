#pragma once

#include <cstddef>
#include <ostream>

#include "SoakPlayer.h"

namespace engine {
class Runtime;
}

namespace lockstep {

/// Watches a soak for growth: after every frame it takes the counts of what the engine keeps
/// alive, and prints them at each whole minute of game time ("soak" lines) and, with each
/// count's peak over the loop, when a loop ends ("loop" lines).
class SoakMonitor {
  public:
    /// What is alive at one moment.
    struct Counters {
        size_t objects = 0;  ///< components included
        size_t components = 0;
        size_t subscriptions = 0;
        size_t timers = 0;
        size_t routines = 0;
        size_t tweens = 0;
        size_t residentKiB = 0;  ///< only at minutes and loop ends: it costs a file read
    };

    SoakMonitor(std::ostream& out, engine::Runtime& runtime, const SoakPlayer& player)
        : out(out), runtime(runtime), player(player) {}

    /// Called after each frame.
    void AfterFrame();

  private:
    Counters Sample(bool withMemory) const;
    void Print(const Counters& counters);

    std::ostream& out;
    engine::Runtime& runtime;
    const SoakPlayer& player;
    long minute = 0;
    int loops = 0;
    Counters peak;
};

}  // namespace lockstep
