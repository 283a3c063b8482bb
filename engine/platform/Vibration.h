#pragma once

#include <functional>
#include <utility>

#include "engine/core/RuntimeService.h"

namespace engine {

/// The device's vibration motor, where the backend has one and the player wants it: requests
/// go nowhere until the backend gives an output.
class Vibration : public RuntimeService {
  public:
    using Output = std::function<void(int milliseconds)>;

    /// Called by a backend at start-up; an empty output turns vibration off.
    void SetOutput(Output given) { output = std::move(given); }
    /// Vibrates for about that long, or does nothing without an output.
    void Vibrate(int milliseconds) const {
        if (output) output(milliseconds);
    }

  private:
    Output output;
};

}  // namespace engine
