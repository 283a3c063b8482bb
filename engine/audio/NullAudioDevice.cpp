/*
 * Reports the clips' rate, so pitch 1 steps one sample per frame.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace engine {

int NullAudioDevice::sampleRate() const {
    return AudioClip::SAMPLE_RATE;
}

}  // namespace engine
