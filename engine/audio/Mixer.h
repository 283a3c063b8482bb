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
/// where, at what gain, which start on which sample), with what plays from its end on, and
/// handed over through a small ring; the samples are made when the device takes them, on the
/// device's thread for a pulling device, at once for a pushed one. A pulling device may run
/// ahead of the game's time: it hears the newest state go on, and a window that arrives after
/// some of its samples were made starts its new sounds at the first sample not yet made.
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
    /// Fills `stereoOut` (interleaved left, right) with the next samples: those handed over,
    /// then what the newest state plays on, up to MAX_AHEAD seconds past the game's time; past
    /// that, silence, and the next samples follow it. Called by one thread at a time;
    /// allocates, frees and waits for nothing.
    void Pull(std::span<float> stereoOut);

    /// Sample frames handed over so far (for tests and tools).
    int64_t renderedFrames() const { return rendered; }
    /// Sample frames handed over and not yet pulled: how far the game's time is ahead of the
    /// device; below 0 while the device plays on past it. From any thread.
    int64_t pendingFrames() const;
    /// Sample frames the device asked for once sound had begun and got as silence because the
    /// game was more than MAX_AHEAD behind it: the device ran dry. From any thread.
    int64_t starvedFrames() const { return starved.load(std::memory_order_acquire); }
    /// Sample frames by which sounds began after their own sample, summed over those sounds:
    /// the device had made it before the sound was handed over. From any thread.
    int64_t lateFrames() const { return late.load(std::memory_order_acquire); }

    /// How far past the game's time a pulling device hears the newest state play on, in
    /// seconds: room for a frame handed over a little after the device took its samples.
    static constexpr double MAX_AHEAD = 1.0 / 30;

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
        int64_t begun;  // the sample its play began on
    };
    /// A voice heard over frames [begin, end) of its window, ramping its gain over them.
    struct Part {
        uint64_t key;  // its source's
        Voice voice;
        size_t begin;
        size_t end;
        float gainNow;
        float gainStep;
        bool fresh;  // begins a sound the device has not been handed before
    };
    /// One frame's game time: written by Mix while free, read by Pull once handed over.
    struct Window {
        int64_t first = 0;  // its first sample
        size_t frames = 0;
        std::vector<Part> parts;
        /// From the window's end on, until the next window: the voices as they stood then.
        std::vector<Part> tail;
        // Whether Pull has readied the parts, the tail, for where the device is (Enter).
        bool entered = false;
        bool tailEntered = false;
    };
    /// Windows in flight: a device more than this many frames behind (stopped) loses the
    /// newest ones.
    static constexpr size_t WINDOWS = 16;

    /// Adds `count` frames of the part, from frame `from` of its window, to `out`.
    static void RenderPart(Part& part, float* out, size_t from, size_t count);
    /// Readies parts to be made from frame `from` on when the device already made those
    /// before: a sound it has heard goes on where it would be by now (behind the game's
    /// position by as much as it began late), ramping what is left of its gain change; a
    /// fresh one begins at `from`. Returns the frames fresh sounds are late.
    int64_t Enter(std::vector<Part>& parts, size_t from);
    static void AddPart(std::vector<Part>& parts, uint64_t key, Voice voice, size_t begin,
                        size_t end, bool fresh);
    void TakeState();
    /// The voices as they stand now, as `window`'s tail; a sound begun on this very sample is
    /// fresh there (and not again in the next window).
    void SetTail(Window& window);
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
    std::vector<uint64_t> tailStarts;  // keys of the sounds the newest tail begins
    std::vector<float> buffer;
    int64_t maxAhead;

    // The ring: Mix alone writes `written`, Pull alone writes `taken`.
    std::array<Window, WINDOWS> windows;
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> taken{0};
    std::atomic<int64_t> handedOver{0};
    std::atomic<int64_t> pulled{0};
    std::atomic<int64_t> starved{0};
    std::atomic<int64_t> late{0};
    // Pull's own: the next sample it makes, and the sounds it began late, by key, with how
    // far (in clip samples) they trail the game's position; the oldest goes when full.
    static constexpr size_t LATE_SOUNDS = 16;
    int64_t next = 0;
    std::array<std::pair<uint64_t, double>, LATE_SOUNDS> behind{};
    size_t behindNext = 0;
};

}  // namespace engine
