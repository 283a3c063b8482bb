#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, double length)
    : clipName(std::move(name)), clipLength(std::max(0.0, length)) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : clipName(std::move(name)),
      clipLength(static_cast<double>(samples.size()) / SAMPLE_RATE),
      sampleCount(samples.size()),
      clipSamples(std::move(samples)) {
    Prepare();
}

AudioClip::AudioClip(std::string name, size_t sampleCount, Render render)
    : clipName(std::move(name)),
      clipLength(static_cast<double>(sampleCount) / SAMPLE_RATE),
      sampleCount(sampleCount),
      render(std::move(render)) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(rendered, [this] {
        if (render) {
            clipSamples = render();
            clipSamples.resize(sampleCount);
            render = nullptr;  // frees what it captured
        }
        ready.store(true, std::memory_order_release);
    });
    return clipSamples;
}

}  // namespace engine
