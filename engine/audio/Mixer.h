#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;
class AudioDevice;
class AudioSource;

/// Renders what the playing AudioSources describe to a device, in game time: the stream holds
/// exactly one sample per 1/rate seconds of game time, so a sound started at game time t (the
/// moment of the tick that asked for it, or its frame's time) begins at sample t × rate,
/// whatever the frame rate, the device's buffer size or when the device takes its samples,
/// and is heard after the device's fixed latency.
///
/// Each frame's window of game time is described on the game thread (which voices play, from
/// where, at what gain, which start on which sample) and handed over through a small ring;
/// the samples are made when the device takes them, on the device's thread for a pulling
/// device, at once for a pushed one.
class Mixer {
  public:
    /// Starts mixing at the current game time with the sources as they are now; made once the
    /// first scene is built, so what it starts playing is heard from the first sample. A
    /// pulling device is connected from here on.
    explicit Mixer(AudioDevice& device);
    /// Disconnects a pulling device first.
    ~Mixer();

    /// Called after every frame's step: hands over the game time since the previous call,
    /// with the sources as they stood then (changes made in a frame take effect at that
    /// frame's time) — a pushed device is submitted its samples now — then takes the sources'
    /// state now (volume times group volume, pitch, position; paused, stopped, disabled and
    /// inactive sources fall silent).
    void Mix();
    /// Fills `stereoOut` (interleaved left, right) with the next samples handed over; where
    /// the device has caught up with the game, the rest is silence and the next samples follow
    /// it. Called by one thread at a time; allocates, frees and waits for nothing.
    void Pull(std::span<float> stereoOut);

    /// Sample frames handed over so far (for tests and tools).
    int64_t renderedFrames() const { return rendered; }
    /// Sample frames handed over and not yet pulled: how far the game's sound is ahead of the
    /// device. From any thread.
    int64_t pendingFrames() const;
    /// Sample frames the device asked for once sound had begun and got as silence because
    /// nothing was handed over yet: the device ran dry. From any thread.
    int64_t starvedFrames() const { return starved.load(std::memory_order_acquire); }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // keeps `samples` alive
        const int16_t* samples;
        size_t length;
        double position;  // in clip samples
        double step;      // clip samples per output frame
        float gain;
        float startGain;  // the gain the previous window ended on; ramped from, so no clicks
        bool loop;
    };
    /// A voice heard over frames [begin, end) of its window, ramping its gain over them.
    struct Part {
        Voice voice;
        size_t begin;
        size_t end;
        float gainNow;
        float gainStep;
    };
    /// One frame's game time: written by Mix while free, read by Pull once handed over.
    struct Window {
        size_t frames = 0;
        size_t pulled = 0;  // frames of it Pull has made
        std::vector<Part> parts;
    };
    /// Windows in flight: a device more than this many frames behind (stopped) loses the
    /// newest ones.
    static constexpr size_t WINDOWS = 16;

    /// Adds `count` frames of the part, from frame `from` of its window, to `out`.
    static void RenderPart(Part& part, float* out, size_t from, size_t count);
    void AddPart(Window& window, Voice voice, size_t begin, size_t end);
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

    // The ring: Mix alone writes `written`, Pull alone writes `taken`.
    std::array<Window, WINDOWS> windows;
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> taken{0};
    std::atomic<int64_t> handedOver{0};
    std::atomic<int64_t> pulled{0};
    std::atomic<int64_t> starved{0};
};

}  // namespace engine
