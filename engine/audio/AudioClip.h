#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// A sound: a name, a length in seconds and, when it is to be heard, mono samples. Clips are
/// shared, immutable assets; sources hold them by shared pointer. Samples are kept as 16-bit
/// integers, half the memory of floats and finer than anything heard through the mixer.
class AudioClip {
  public:
    /// Samples per second of every clip's samples (and of the mixer that plays them).
    static constexpr int SAMPLE_RATE = 48000;
    /// The kept sample that stands for 1.0; values are rounded and clamped to [-32768, 32767],
    /// and one too quiet for a step keeps the smallest one (so only silence is kept as 0).
    static constexpr float FULL_SCALE = 32768.0f;
    /// Makes a clip's samples when they are first needed.
    using Render = std::function<std::vector<float>()>;

    /// A clip known only by its length (a negative length counts as 0); it plays silent.
    AudioClip(std::string name, double length);
    /// A clip of mono samples at SAMPLE_RATE; its length is their count over the rate.
    AudioClip(std::string name, std::vector<float> samples);
    /// A clip of `sampleCount` mono samples that `render` makes on first use of samples() or
    /// Prepare(), from any thread and only once; until then only its length is known (so a
    /// run that plays nothing never makes them). Its result is cut or padded to the count.
    AudioClip(std::string name, size_t sampleCount, Render render);

    const std::string& name() const { return clipName; }
    /// Seconds the clip lasts at pitch 1.
    double length() const { return clipLength; }
    /// Mono samples at SAMPLE_RATE in units of 1 / FULL_SCALE, made now if they have not been;
    /// empty for a clip made from a length alone.
    const std::vector<int16_t>& samples() const;
    /// Makes the samples now if they have not been (to do it off the frame path).
    void Prepare() const { samples(); }
    /// Whether the samples exist yet.
    bool prepared() const { return ready.load(std::memory_order_acquire); }

  private:
    /// `samples` as kept: rounded to FULL_SCALE steps and fitted to `count`.
    static std::vector<int16_t> Quantize(const std::vector<float>& samples, size_t count);

    std::string clipName;
    double clipLength;
    size_t sampleCount = 0;
    mutable Render render;
    mutable std::once_flag rendered;
    mutable std::vector<int16_t> clipSamples;
    mutable std::atomic<bool> ready{false};
};

}  // namespace engine
