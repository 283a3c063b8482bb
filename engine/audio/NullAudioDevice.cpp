#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace engine {

int NullAudioDevice::sampleRate() const {
    return AudioClip::SAMPLE_RATE;
}

void NullAudioDevice::Submit(std::span<const float> stereoSamples) {
    (void)stereoSamples;
}

}  // namespace engine
