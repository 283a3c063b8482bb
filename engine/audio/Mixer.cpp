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
    if (device.pulls()) device.Connect(this);
}

Mixer::~Mixer() {
    if (device.pulls()) device.Connect(nullptr);
}

int64_t Mixer::pendingFrames() const {
    return handedOver.load(std::memory_order_acquire) - pulled.load(std::memory_order_acquire);
}

void Mixer::Mix() {
    const int64_t target = std::llround(Runtime::Current().clock().time() * rate);
    const auto frames = static_cast<size_t>(std::max<int64_t>(0, target - rendered));
    const uint64_t index = written.load(std::memory_order_relaxed);
    // A full ring means the device has stopped taking samples; this window is lost.
    if (frames > 0 && index - taken.load(std::memory_order_acquire) < WINDOWS) {
        Window& window = windows[index % WINDOWS];
        window.frames = frames;
        window.pulled = 0;
        window.parts.clear();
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
        for (const auto& [key, voice] : voices) {
            const auto cut = startOf(key);
            AddPart(window, voice, 0, cut == startsAt.end() ? frames : cut->second);
        }
        for (AudioSource* source : sources) {
            const auto begins = startOf(KeyOf(*source));
            if (begins != startsAt.end())
                AddPart(window, VoiceOf(*source, 0), begins->second, frames);
        }
        written.store(index + 1, std::memory_order_release);
        handedOver.fetch_add(static_cast<int64_t>(frames), std::memory_order_release);
        if (!device.pulls()) {
            buffer.resize(frames * 2);
            Pull(buffer);
            device.Submit(buffer);
        }
    }
    rendered += static_cast<int64_t>(frames);
    TakeState();
}

void Mixer::AddPart(Window& window, Voice voice, size_t begin, size_t end) {
    if (end <= begin) return;
    const float gainStep = (voice.gain - voice.startGain) / static_cast<float>(end - begin);
    const float gainNow = voice.startGain;
    window.parts.push_back(Part{std::move(voice), begin, end, gainNow, gainStep});
}

void Mixer::Pull(std::span<float> stereoOut) {
    std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
    const size_t wanted = stereoOut.size() / 2;
    size_t done = 0;
    uint64_t index = taken.load(std::memory_order_relaxed);
    while (done < wanted && index != written.load(std::memory_order_acquire)) {
        Window& window = windows[index % WINDOWS];
        const size_t count = std::min(wanted - done, window.frames - window.pulled);
        float* out = stereoOut.data() + 2 * done;
        for (Part& part : window.parts) RenderPart(part, out, window.pulled, count);
        window.pulled += count;
        done += count;
        // Handed back to Mix, which alone lets go of its clips.
        if (window.pulled == window.frames) taken.store(++index, std::memory_order_release);
    }
    for (float& s : stereoOut.first(2 * done)) s = std::clamp(s, -1.0f, 1.0f);
    const int64_t before = pulled.fetch_add(static_cast<int64_t>(done), std::memory_order_release);
    if (done < wanted && before + static_cast<int64_t>(done) > 0) {
        starved.fetch_add(static_cast<int64_t>(wanted - done), std::memory_order_release);
    }
}

void Mixer::RenderPart(Part& part, float* out, size_t from, size_t count) {
    const size_t first = std::max(from, part.begin);
    const size_t last = std::min(from + count, part.end);
    Voice& voice = part.voice;
    const auto length = static_cast<double>(voice.length);
    for (size_t frame = first; frame < last; ++frame, part.gainNow += part.gainStep) {
        if (voice.position >= length) {
            if (!voice.loop) break;
            voice.position = std::fmod(voice.position, length);
        }
        const auto index = static_cast<size_t>(voice.position);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(index));
        const size_t next = index + 1 < voice.length ? index + 1 : (voice.loop ? 0 : index);
        const auto here = static_cast<float>(voice.samples[index]);
        const auto there = static_cast<float>(voice.samples[next]);
        // Scaling by a power of two is exact: the sum is what float samples would have given.
        const float s =
            (here + (there - here) * frac) * (1.0f / AudioClip::FULL_SCALE) * part.gainNow;
        out[2 * (frame - from)] += s;
        out[2 * (frame - from) + 1] += s;
        voice.position += voice.step;
    }
}

Mixer::Voice Mixer::VoiceOf(const AudioSource& source, double position) const {
    const AudioMixerGroup* group = source.outputAudioMixerGroup().get();
    const float gain = source.volume() * (group ? group->volume() : 1.0f);
    const std::vector<int16_t>& samples = source.clip()->samples();
    return Voice{source.clip(),
                 samples.data(),
                 samples.size(),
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
