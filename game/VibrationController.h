#pragma once

namespace lockstep {

/// The one entry point for device vibration. No device vibration is driven yet, so requests
/// are accepted and dropped.
class VibrationController {
  public:
    /// How hard a request asks the device to vibrate.
    enum class VibStrength : int { Weak = 0, Medium = 1, Strong = 2 };

    /// A static entry point only.
    VibrationController() = delete;

    /// Called on each hop's vibration cue; has no effect.
    static void Vibrate(VibStrength strength);
};

}  // namespace lockstep
