#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/rx/ObservableValue.h"

namespace engine {
class AudioMixerGroup;
}

namespace lockstep {

/// The player's mute choice: silences music and effects by their mixer groups' volumes, so
/// every source plays on as before and only the output is quiet. Restored from the save store
/// at creation, saved at every change, toggled by the mute key and the mute buttons. Sits on
/// the audio service's object and survives scene loads with it; a later copy does nothing.
class MuteController : public engine::Component {
  public:
    /// The registered instance, or null when none exists.
    static MuteController* I();

    /// Settings: the groups it silences, at the volumes they are built with.
    std::shared_ptr<engine::AudioMixerGroup> musicGroup;
    std::shared_ptr<engine::AudioMixerGroup> effectsGroup;

    /// Whether sound is muted now; tells its subscribers when that changes.
    const engine::ObservableValue<bool>& muted() const { return isMuted; }
    /// Mutes or unmutes and saves the choice.
    void SetMuted(bool value);
    /// Flips the choice.
    void ToggleMute() { SetMuted(!isMuted.Value()); }

  protected:
    /// Registers, takes the groups' volumes as the audible ones, applies the saved choice and
    /// follows the mute key.
    void Awake() override;
    void OnDestroy() override;

  private:
    void Apply(bool silent) const;

    engine::ObservableValue<bool> isMuted;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
};

}  // namespace lockstep
