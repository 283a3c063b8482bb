#pragma once

#include <span>

namespace engine {

class Mixer;

/// Where the mixer sends the sound it renders from the sources' state. The game never needs
/// one: without a device it runs silent and otherwise unchanged. A device is fed one of two
/// ways: pushed each frame's samples through Submit, or pulling them itself through
/// Mixer::Pull when it needs them (an audio callback), which keeps the sound only just ahead
/// of what is heard.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    /// Frames per second the device plays; the mixer renders at this rate.
    virtual int sampleRate() const = 0;
    /// Whether the device takes its samples through Mixer::Pull; then Submit is never called.
    virtual bool pulls() const { return false; }
    /// A pushed device: called by the mixer after a frame with interleaved stereo samples
    /// (left, right, …) to be played after those submitted before.
    virtual void Submit(std::span<const float> stereoSamples) { (void)stereoSamples; }
    /// A pulling device: called by the mixer with itself once it is ready to be pulled, and
    /// with null before it goes; on return the device no longer pulls from the old one.
    virtual void Connect(Mixer* mixer) { (void)mixer; }
};

}  // namespace engine
