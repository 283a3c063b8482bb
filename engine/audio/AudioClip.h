#pragma once

#include <string>
#include <vector>

namespace engine {

/// A sound: a name, a length in seconds and, when it is to be heard, mono samples. Clips are
/// shared, immutable assets; sources hold them by shared pointer.
class AudioClip {
  public:
    /// Samples per second of every clip's samples (and of the mixer that plays them).
    static constexpr int SAMPLE_RATE = 48000;

    /// A clip known only by its length (a negative length counts as 0); it plays silent.
    AudioClip(std::string name, double length);
    /// A clip of mono samples at SAMPLE_RATE; its length is their count over the rate.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return clipName; }
    /// Seconds the clip lasts at pitch 1.
    double length() const { return clipLength; }
    /// Mono samples at SAMPLE_RATE; empty for a clip made from a length alone.
    const std::vector<float>& samples() const { return clipSamples; }

  private:
    std::string clipName;
    double clipLength;
    std::vector<float> clipSamples;
};

}  // namespace engine
