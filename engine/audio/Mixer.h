#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;
class AudioDevice;
class AudioSource;

/// Renders what the playing AudioSources describe to a device, in game time: the stream holds
/// exactly one sample per 1/rate seconds of game time, so a sound started at game time t (the
/// moment of the tick that asked for it, or its frame's time) begins at sample t × rate,
/// whatever the frame rate or the device's buffer size, and is heard after the device's fixed
/// latency.
class Mixer {
  public:
    /// Starts mixing at the current game time with the sources as they are now; made once the
    /// first scene is built, so what it starts playing is heard from the first sample.
    explicit Mixer(AudioDevice& device);
    ~Mixer();

    /// Called after every frame's step: renders the game time since the previous call with
    /// the sources as they stood then (changes made in a frame take effect at that frame's
    /// time), submits it, then takes the sources' state now (volume times group volume, pitch,
    /// position; paused, stopped, disabled and inactive sources fall silent).
    void Mix();

    /// Sample frames rendered so far (for tests and tools).
    int64_t renderedFrames() const { return rendered; }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position;  // in clip samples
        double step;      // clip samples per output frame
        float gain;
        float startGain;  // the gain the previous window ended on; ramped from, so no clicks
        bool loop;
    };

    void RenderVoice(Voice& voice, float* out, size_t frames) const;
    void TakeState();
    /// A voice for the source's clip, volume, pitch and loop, `position` seconds into the clip.
    Voice VoiceOf(const AudioSource& source, double position) const;

    /// A source's voice, by the source's key.
    using KeyedVoice = std::pair<uint64_t, Voice>;

    AudioDevice& device;
    int rate;
    int64_t rendered = 0;
    std::vector<KeyedVoice> voices;  // by key: the order they are summed in
    // Kept from mix to mix, so mixing allocates nothing once they have grown.
    std::vector<KeyedVoice> nextVoices;
    std::vector<AudioSource*> sources;
    std::vector<std::pair<uint64_t, size_t>> startsAt;
    std::vector<float> buffer;
};

}  // namespace engine
