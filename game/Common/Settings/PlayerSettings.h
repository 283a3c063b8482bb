#pragma once

#include "engine/core/Component.h"
#include "engine/rx/ObservableValue.h"

namespace lockstep {

/// The player's display and feel choices: reduced motion (what moves on screen only, never the
/// game's timing), the colour aid (a shape beside each player colour) and vibration (a buzz on
/// each hop, where the device can). Restored from the save store
/// at creation, or'ed with the run's SettingOverrides, saved at every change. Keeps its object
/// across scene loads; a later copy removes its own.
class PlayerSettings : public engine::Component {
  public:
    /// The registered instance, or null when none exists.
    static PlayerSettings* I();
    /// Whether reduced motion is on; off where no instance exists (scenes built bare in tests).
    static bool ReducedMotionOn();
    /// Whether the colour aid is on; off where no instance exists.
    static bool ColourAidOn();
    /// Whether the player wants vibration; off where no instance exists.
    static bool VibrationOn();

    /// Reduced motion now; tells its subscribers when that changes.
    const engine::ObservableValue<bool>& reducedMotion() const { return reducedMotionValue; }
    /// The colour aid now; tells its subscribers when that changes.
    const engine::ObservableValue<bool>& colourAid() const { return colourAidValue; }
    /// Vibration now; tells its subscribers when that changes.
    const engine::ObservableValue<bool>& vibration() const { return vibrationValue; }
    /// Sets reduced motion and saves the choice.
    void SetReducedMotion(bool value);
    /// Sets the colour aid and saves the choice.
    void SetColourAid(bool value);
    /// Sets vibration and saves the choice.
    void SetVibration(bool value);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::ObservableValue<bool> reducedMotionValue;
    engine::ObservableValue<bool> colourAidValue;
    engine::ObservableValue<bool> vibrationValue;
};

}  // namespace lockstep
