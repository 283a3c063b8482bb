#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/rx/ObservableValue.h"

namespace engine {
class AudioMixerGroup;
}

namespace lockstep {

/// The player's sound choices: a switch each for music and effects, and the mute over both
/// (the mute key and the mute buttons). Silences by the mixer groups' volumes, so every source
/// plays on as before and only the output is quiet. The switches show what is heard: while
/// muted both read off, and flipping one on lifts the mute with the other left off, so no
/// switch changes but the one pressed; unmuting gives each switch its own choice back. Restored
/// from the save store at creation, saved at every change. Sits on the audio service's object
/// and survives scene loads with it; a later copy does nothing.
class MuteController : public engine::Component {
  public:
    /// The registered instance, or null when none exists.
    static MuteController* I();

    /// Settings: the groups it silences, at the volumes they are built with.
    std::shared_ptr<engine::AudioMixerGroup> musicGroup;
    std::shared_ptr<engine::AudioMixerGroup> effectsGroup;

    /// Whether the mute is on now; tells its subscribers when that changes.
    const engine::ObservableValue<bool>& muted() const { return isMuted; }
    /// Whether nothing is heard: muted, or both switches off. What the mute buttons show.
    const engine::ObservableValue<bool>& silent() const { return isSilent; }
    /// Whether effects are heard (their switch on and no mute): what their switch shows.
    const engine::ObservableValue<bool>& effectsHeard() const { return effectsAudible; }
    /// Whether music is heard: what its switch shows.
    const engine::ObservableValue<bool>& musicHeard() const { return musicAudible; }

    /// The mute key and buttons: mutes what is heard; where nothing is, brings back the
    /// switches' choices, or both when both are off (else the press would change nothing).
    void ToggleMute();
    /// The effects switch: effects heard or not, and saved.
    void SetEffects(bool heard);
    /// The music switch.
    void SetMusic(bool heard);

  protected:
    /// Registers, takes the groups' volumes as the audible ones, applies the saved choices and
    /// follows the mute key.
    void Awake() override;
    void OnDestroy() override;

  private:
    /// Takes and saves the three choices where any differs, then applies them.
    void Change(bool mute, bool effects, bool music);
    /// Sets the groups' volumes from the choices, then tells the subscribers.
    void Apply();

    engine::ObservableValue<bool> isMuted;
    engine::ObservableValue<bool> isSilent;
    engine::ObservableValue<bool> effectsAudible;
    engine::ObservableValue<bool> musicAudible;
    bool muteOn = false;
    bool effectsOn = true;
    bool musicOn = true;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
};

}  // namespace lockstep
