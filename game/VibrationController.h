#pragma once

namespace lockstep {

/// The one entry point for device vibration: the platform's Vibration, which only a backend
/// with a motor (the browser page) drives, and only while the player's vibration switch is on.
class VibrationController {
  public:
    /// How hard a request asks the device to vibrate.
    enum class VibStrength : int { Weak = 0, Medium = 1, Strong = 2 };

    /// A static entry point only.
    VibrationController() = delete;

    /// Called on each hop's vibration cue: a buzz as long as the strength asks, if the player
    /// wants vibration.
    static void Vibrate(VibStrength strength);

    /// How long each strength buzzes.
    static constexpr int WEAK_MS = 15;
    static constexpr int MEDIUM_MS = 30;
    static constexpr int STRONG_MS = 60;
};

}  // namespace lockstep
