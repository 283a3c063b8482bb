#pragma once

#include "engine/core/RuntimeService.h"

namespace engine {

/// Whether the internet can be reached. Desktop and headless runs have no way to be offline
/// that matters to the game, so it reads true until a test (or a backend that can tell) says
/// otherwise.
class Reachability : public RuntimeService {
  public:
    /// The current runtime's reachability.
    static Reachability& Current();

    /// Called any time; true while the internet is taken to be reachable.
    bool IsReachable() const { return reachable; }
    /// Called by tests and backends that know better.
    void SetReachable(bool value) { reachable = value; }

  private:
    bool reachable = true;
};

}  // namespace engine
