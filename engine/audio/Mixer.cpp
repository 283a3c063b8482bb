#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneQuery.h"

namespace engine {

namespace {

uint64_t KeyOf(const AudioSource& source) {
    const ObjectId id = source.GetObjectId();
    return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}

}  // namespace

Mixer::Mixer(AudioDevice& device) : device(device), rate(std::max(1, device.sampleRate())) {
    rendered = std::llround(Runtime::Current().clock().time() * rate);
    TakeState();
}

Mixer::~Mixer() = default;

void Mixer::Mix() {
    const int64_t target = std::llround(Runtime::Current().clock().time() * rate);
    const auto frames = static_cast<size_t>(std::max<int64_t>(0, target - rendered));
    if (frames > 0) {
        buffer.assign(frames * 2, 0.0f);
        // Sounds that began inside this window, at the moment that asked for them (a tick
        // between two frame ends), start on that sample; a restarted source's old sound ends
        // there.
        sources.clear();
        SceneQuery::ForEach<AudioSource>([&](AudioSource& source) { sources.push_back(&source); });
        startsAt.clear();
        for (AudioSource* source : sources) {
            if (!source->isPlaying() || source->clip()->samples().empty()) continue;
            const int64_t start = std::llround(source->playStartTime() * rate);
            if (start < rendered || start >= target) continue;
            startsAt.emplace_back(KeyOf(*source), static_cast<size_t>(start - rendered));
        }
        // A handful of sounds start in one window: a linear search beats a map.
        auto startOf = [&](uint64_t key) {
            return std::find_if(startsAt.begin(), startsAt.end(),
                                [&](const auto& s) { return s.first == key; });
        };
        for (auto& [key, voice] : voices) {
            const auto cut = startOf(key);
            RenderVoice(voice, buffer.data(), cut == startsAt.end() ? frames : cut->second);
        }
        for (AudioSource* source : sources) {
            const auto begins = startOf(KeyOf(*source));
            if (begins == startsAt.end()) continue;
            Voice fresh = VoiceOf(*source, 0);
            RenderVoice(fresh, buffer.data() + 2 * begins->second, frames - begins->second);
        }
        for (float& s : buffer) s = std::clamp(s, -1.0f, 1.0f);
        device.Submit(buffer);
    }
    rendered += static_cast<int64_t>(frames);
    TakeState();
}

void Mixer::RenderVoice(Voice& voice, float* out, size_t frames) const {
    const std::vector<float>& samples = voice.clip->samples();
    const auto length = static_cast<double>(samples.size());
    const float gainStep = (voice.gain - voice.startGain) / static_cast<float>(frames);
    float gain = voice.startGain;
    for (size_t i = 0; i < frames; ++i, gain += gainStep) {
        if (voice.position >= length) {
            if (!voice.loop) break;
            voice.position = std::fmod(voice.position, length);
        }
        const auto index = static_cast<size_t>(voice.position);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(index));
        const size_t next = index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index);
        const float s = (samples[index] + (samples[next] - samples[index]) * frac) * gain;
        out[2 * i] += s;
        out[2 * i + 1] += s;
        voice.position += voice.step;
    }
    voice.startGain = voice.gain;
}

Mixer::Voice Mixer::VoiceOf(const AudioSource& source, double position) const {
    const AudioMixerGroup* group = source.outputAudioMixerGroup().get();
    const float gain = source.volume() * (group ? group->volume() : 1.0f);
    return Voice{source.clip(),
                 position * AudioClip::SAMPLE_RATE,
                 static_cast<double>(source.pitch()) * AudioClip::SAMPLE_RATE / rate,
                 gain,
                 gain,
                 source.loop()};
}

void Mixer::TakeState() {
    nextVoices.clear();
    SceneQuery::ForEach<AudioSource>([&](AudioSource& source) {
        if (!source.isPlaying() || source.clip()->samples().empty()) return;
        nextVoices.emplace_back(KeyOf(source), VoiceOf(source, source.time()));
    });
    auto byKey = [](const KeyedVoice& a, const KeyedVoice& b) { return a.first < b.first; };
    std::sort(nextVoices.begin(), nextVoices.end(), byKey);
    for (auto& [key, voice] : nextVoices) {
        const auto old = std::lower_bound(voices.begin(), voices.end(), KeyedVoice{key, {}}, byKey);
        if (old != voices.end() && old->first == key && old->second.clip == voice.clip) {
            voice.startGain = old->second.gain;
        }
    }
    voices.swap(nextVoices);
}

}  // namespace engine
