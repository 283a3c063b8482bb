#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

/// The device of headless runs and of machines without sound: takes everything, plays nothing.
class NullAudioDevice : public AudioDevice {
  public:
    /// The clips' own rate, so nothing is resampled for nothing.
    int sampleRate() const override;
};

}  // namespace engine
