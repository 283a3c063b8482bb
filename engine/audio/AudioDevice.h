#pragma once

#include <span>

namespace engine {

/// Where the mixer sends the sound it renders from the sources' state. The game never needs
/// one: without a device it runs silent and otherwise unchanged.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    /// Frames per second the device plays; the mixer renders at this rate.
    virtual int sampleRate() const = 0;
    /// Called by the mixer after a frame with interleaved stereo samples (left, right, …) to
    /// be played after those submitted before.
    virtual void Submit(std::span<const float> stereoSamples) = 0;
};

}  // namespace engine
