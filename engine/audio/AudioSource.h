#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays one clip at a time, in game time: after Play the source is playing for the clip's
/// length divided by its pitch, unless it is stopped, paused, disabled or its object is
/// deactivated. No sound is made here; a mixer reads clip(), time(), volume(), pitch(),
/// outputAudioMixerGroup() and isPlaying() each frame and renders what they describe, so
/// what tests see is what players hear.
class AudioSource : public Component {
  public:
    /// The clip Play starts; null until one is set.
    const std::shared_ptr<const AudioClip>& clip() const { return currentClip; }
    /// Called before Play; a new clip stops whatever was playing.
    void SetClip(std::shared_ptr<const AudioClip> value);

    /// Gain of this source, nominally 0 to 1.
    float volume() const { return sourceVolume; }
    void SetVolume(float value) { sourceVolume = value; }

    /// Playback speed; 2 plays twice as fast and ends in half the time. Below 0 counts as 0.
    float pitch() const { return sourcePitch; }
    /// Called any time; a playing source goes on from where it is at the new speed.
    void SetPitch(float value);

    /// Whether the clip starts again from the beginning when it ends.
    bool loop() const { return isLooping; }
    void SetLoop(bool value) { isLooping = value; }

    /// Whether the source plays its clip when it is first activated after creation (later
    /// activations restart nothing). Off unless set while the object is built.
    bool playOnAwake() const { return isPlayOnAwake; }
    void SetPlayOnAwake(bool value) { isPlayOnAwake = value; }

    /// The bus the mixer sends this source through; null for the master output.
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> value) {
        group = std::move(value);
    }

    /// Starts the clip from its beginning, cutting off what was playing. Does nothing without
    /// a clip, or while the source is disabled or its object inactive.
    void Play();
    /// Ends playback; the next Play starts from the beginning.
    void Stop();
    /// Holds playback where it is until UnPause; ignored when nothing is playing.
    void Pause();
    /// Goes on from where Pause held it; ignored unless paused and active.
    void UnPause();

    /// True from Play until the clip has been heard to its end (for ever when looping).
    bool isPlaying() const;
    /// Playback position in the clip, in seconds of the clip (0 when stopped).
    double time() const;
    /// Game time at which the current play began: the moment of the event that asked for it
    /// (a tick inside the frame), so mixers can start it on that very sample.
    double playStartTime() const { return startTime; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class State { Stopped, Playing, Paused };

    /// Seconds of the clip heard so far, not wrapped for looping.
    double Heard() const;

    std::shared_ptr<const AudioClip> currentClip;
    std::shared_ptr<AudioMixerGroup> group;
    float sourceVolume = 1.0f;
    float sourcePitch = 1.0f;
    bool isLooping = false;
    bool isPlayOnAwake = false;
    bool wasActivated = false;
    State state = State::Stopped;
    // Position in the clip at the game time anchorTime; playing moves on from there.
    double anchorPosition = 0;
    double anchorTime = 0;
    double startTime = 0;
};

}  // namespace engine
