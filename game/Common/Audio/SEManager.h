#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/Common/Audio/ClipData.h"

namespace lockstep {

/// Plays sound effects by name on a fixed pool of sources made at creation on its own
/// object; a new effect takes an idle source, else one whose effect matters no more than it.
class SEManager : public engine::Component {
  public:
    /// Sources in the pool, made once at creation and never more.
    static constexpr int AUDIO_SOURCE_NUM = 16;
    /// Priority of a pool entry before any effect has played on it.
    static constexpr int DEFAULT_PRIORITY = 128;

    /// One pooled source and the priority of the effect last started on it.
    struct AudioSourceData {
        engine::Handle<engine::AudioSource> audioSource;
        int priority = DEFAULT_PRIORITY;
    };

    /// Setting: the output group given to every pooled source.
    std::shared_ptr<engine::AudioMixerGroup> mixerGroup;
    /// Setting: the effect clips, looked up by exact name.
    std::vector<ClipData> clips;

    /// Called at creation: adds `num` sources to this object, none playing at creation.
    void AttachAudioSources(int num);
    /// Starts an effect from its beginning on the source the stealing rule picks; an unknown
    /// name touches no source, priority or name record.
    void Play(const std::string& clipName, float volume, int priority);
    /// "" disables every pooled source; a name stops (and leaves enabled) the sources whose
    /// last effect had that name, whether or not it is still sounding.
    void Stop(const std::string& clipName);
    /// Enables or disables every pooled source.
    void SetSourcesEnabled(bool isEnabled);
    /// The lowest idle source; else the lowest whose last effect's priority is at most
    /// `priority`; else 0.
    int GetFreeAudioSourceIdx(int priority) const;
    /// The clip of the first record with this exact name, or null.
    std::shared_ptr<const engine::AudioClip> GetClipByName(const std::string& name) const;

    /// The pool, in index order (for tests and tools).
    const std::vector<AudioSourceData>& sources() const { return audioSources; }
    /// For each pool index, the name of the effect last started there ("" before the first).
    const std::vector<std::string>& lastClipNames() const { return playedClipNames; }

  protected:
    void Awake() override;

  private:
    std::vector<AudioSourceData> audioSources;
    std::vector<std::string> playedClipNames;
};

}  // namespace lockstep
