#pragma once

#include <functional>
#include <utility>

#include "engine/core/RuntimeService.h"

namespace engine {

/// The device's vibration motor, where the backend has one: requests go nowhere until the
/// backend gives an output (the desktop never does; the page does where the browser can).
class Vibration : public RuntimeService {
  public:
    using Output = std::function<void(int milliseconds)>;

    /// Called by a backend at start-up; an empty output turns vibration off.
    void SetOutput(Output given) { output = std::move(given); }
    /// Whether this device can vibrate at all, so a game offers the choice only where it can.
    bool CanVibrate() const { return static_cast<bool>(output); }
    /// Vibrates for about that long, or does nothing without an output.
    void Vibrate(int milliseconds) const {
        if (output) output(milliseconds);
    }

  private:
    Output output;
};

}  // namespace engine
