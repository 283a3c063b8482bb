#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"

namespace lockstep {

class BGMManager;
class SEManager;

/// The one audio service: music and sound effects by name, and the switch that silences both.
/// Survives scene loads; a later copy removes itself.
class AudioManager : public engine::Component {
  public:
    /// The registered instance, or null when none exists.
    static AudioManager* I();

    /// Settings: the two players, on scene objects below this one.
    BGMManager* bgmManager = nullptr;
    SEManager* seManager = nullptr;

    void BGMPlay(const std::string& clipName);
    void BGMStop();
    /// Plays an effect by name; every caller passes priority 128.
    void SEPlay(const std::string& clipName, float volume, int priority);
    void SEStop(const std::string& clipName);
    /// Activates or deactivates both players' objects; off silences every source.
    void SoundEnable(bool isEnable);

    /// Every SEPlay request, as (name, volume), published before it is played; for tools
    /// that log what the game asked to hear.
    static engine::Observable<std::string, float> OnSERequest();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lockstep
