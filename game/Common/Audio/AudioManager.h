#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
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

    /// Settings: the two players, on scene objects below this one. Either may be missing;
    /// what would go to it is then dropped.
    engine::Handle<BGMManager> bgmManager;
    engine::Handle<SEManager> seManager;

    /// Plays music by name ("" for the name asked for last, or the first clip).
    void BGMPlay(const std::string& clipName);
    /// Stops the music.
    void BGMStop();
    /// Plays an effect by name; every caller passes priority 128. An unknown name plays nothing.
    void SEPlay(const std::string& clipName, float volume, int priority);
    /// Stops the effects last started under this name ("" silences every effect source).
    void SEStop(const std::string& clipName);
    /// Activates or deactivates both players' objects; off silences every source, and on
    /// restarts nothing by itself.
    void SoundEnable(bool isEnable);

    /// Every SEPlay request, as (name, volume), published before it is played; for tools
    /// that log what the game asked to hear.
    static engine::Observable<std::string, float> OnSERequest();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lockstep
