#pragma once

#include "engine/core/Component.h"
#include "engine/rx/ObservableValue.h"

namespace lockstep {

/// The player's display choices: reduced motion (what moves on screen only, never the game's
/// timing) and the colour aid (a shape beside each player colour). Restored from the save store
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

    /// Reduced motion now; tells its subscribers when that changes.
    const engine::ObservableValue<bool>& reducedMotion() const { return reducedMotionValue; }
    /// The colour aid now; tells its subscribers when that changes.
    const engine::ObservableValue<bool>& colourAid() const { return colourAidValue; }
    /// Sets reduced motion and saves the choice.
    void SetReducedMotion(bool value);
    /// Sets the colour aid and saves the choice.
    void SetColourAid(bool value);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::ObservableValue<bool> reducedMotionValue;
    engine::ObservableValue<bool> colourAidValue;
};

}  // namespace lockstep
