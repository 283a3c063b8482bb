#pragma once

#include <functional>
#include <string>

#include "engine/core/TimerId.h"

namespace engine {

class Runtime;

/// One load in flight: after the settings' latency, decided by the fill and the reachability
/// at that moment, and reported at the frame's timer step. An empty unit id, or no internet,
/// fails.
class AdLoad {
  public:
    AdLoad();
    ~AdLoad();
    AdLoad(const AdLoad&) = delete;
    AdLoad& operator=(const AdLoad&) = delete;

    /// Replaces any load in flight. `done` gets true when filled, false when failed; a load
    /// that is never filled never calls it.
    void Start(const std::string& unitId, std::function<void(bool filled)> done);
    /// Drops the load in flight, if any; its `done` is not called.
    void Cancel();

  private:
    Runtime& runtime;
    TimerId timer = 0;
};

}  // namespace engine
