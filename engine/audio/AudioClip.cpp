#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, double length)
    : clipName(std::move(name)), clipLength(std::max(0.0, length)) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : clipName(std::move(name)),
      clipLength(static_cast<double>(samples.size()) / SAMPLE_RATE),
      sampleCount(samples.size()),
      clipSamples(Quantize(samples, samples.size())) {
    Prepare();
}

AudioClip::AudioClip(std::string name, size_t sampleCount, Render render)
    : clipName(std::move(name)),
      clipLength(static_cast<double>(sampleCount) / SAMPLE_RATE),
      sampleCount(sampleCount),
      render(std::move(render)) {}

const std::vector<int16_t>& AudioClip::samples() const {
    std::call_once(rendered, [this] {
        if (render) {
            clipSamples = Quantize(render(), sampleCount);
            render = nullptr;  // frees what it captured
        }
        ready.store(true, std::memory_order_release);
    });
    return clipSamples;
}

std::vector<int16_t> AudioClip::Quantize(const std::vector<float>& samples, size_t count) {
    // Sized exactly: a render made with room for tails leaves none of that room behind.
    std::vector<int16_t> kept(count);
    const size_t made = std::min(count, samples.size());
    for (size_t i = 0; i < made; ++i) {
        const float given = samples[i];
        float scaled = std::nearbyint(given * FULL_SCALE);
        // Sound never rounds to silence: an attack starts on the very sample it was made to.
        if (scaled == 0 && given != 0) scaled = given > 0 ? 1.0f : -1.0f;
        kept[i] = static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
    }
    return kept;
}

}  // namespace engine
