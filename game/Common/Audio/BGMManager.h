#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/Common/Audio/ClipData.h"

namespace lockstep {

/// Plays music on the audio sources found on its object and its active descendants at
/// creation; every operation uses the current one of them.
class BGMManager : public engine::Component {
  public:
    /// Seconds of a cross-fade between two music sources.
    static constexpr double TRANSITION_DURATION = 1.0;

    /// Setting: the music clips, looked up by exact name.
    std::vector<ClipData> clips;

    /// Called at creation: collects the sources and forgets any clip asked for.
    void Init();
    /// Starts music from its beginning on the current source: the named clip, or for "" the
    /// clip asked for last (the first record when none was). A name that no record has
    /// leaves the source silent.
    void Play(const std::string& clipName);
    /// Disables and stops the current source.
    void Stop();
    /// Holds the current source where it is.
    void Pause();
    /// Lets the current source go on from where Pause held it.
    void UnPause();
    /// Sets the current source's playback speed.
    void ChangePitch(float pitch);
    /// Whether the current source is sounding.
    bool IsPlaying() const;
    /// Starts the clip (the named one, or for "" the one asked for last) on the next source
    /// and cross-fades to it over TRANSITION_DURATION; the next source becomes current and
    /// the old one stops once faded out. With a single source it plays as Play does; with no
    /// clip found nothing happens.
    void TransitionPlay(const std::string& clipName);

    /// The source all operations use, or null when none was found (for tests and tools).
    engine::AudioSource* CurrentSource() const;

  protected:
    void Awake() override;

  private:
    /// The clip a name stands for; "" stands for the first record.
    std::shared_ptr<const engine::AudioClip> ClipFor(const std::string& name) const;

    std::vector<engine::Handle<engine::AudioSource>> audioSources;
    std::string currentClipName;
    int currentAudioSourceIdx = 0;
    engine::Tween fadeOut;
    engine::Tween fadeIn;
};

}  // namespace lockstep
