#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, double length)
    : clipName(std::move(name)), clipLength(std::max(0.0, length)) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : clipName(std::move(name)),
      clipLength(static_cast<double>(samples.size()) / SAMPLE_RATE),
      clipSamples(std::move(samples)) {}

}  // namespace engine
