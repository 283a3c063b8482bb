/*
 * Turns the state of the playing sources into stereo samples in two halves joined by a ring of
 * windows. Mix describes the time since its last call from the voices saved then, adds sounds
 * started meanwhile, saves the voices anew and publishes the window with its tail. Pull walks the
 * windows in order, fits each to what the device has already made and sums its parts. The atomic
 * written passes a window to Pull and taken passes it back, so the two never work on one window at
 * once.
 */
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

Mixer::Mixer(AudioDevice& device)
    : device(device),
      rate(std::max(1, device.sampleRate())),
      maxAhead(std::llround(MAX_AHEAD * rate)) {
    rendered = std::llround(Runtime::Current().clock().time() * rate);
    next = rendered;
    TakeState();
    // An empty window whose tail is what plays from the first sample on.
    Window& window = windows[0];
    window.first = rendered;
    SetTail(window);
    // Pull never checks for an empty ring: it counts on one published window, kept until a newer
    // one follows. So this comes before Connect, after which the device may pull at once.
    written.store(1, std::memory_order_release);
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
    const bool room = frames > 0 && index - taken.load(std::memory_order_acquire) < WINDOWS;
    Window& window = windows[index % WINDOWS];
    if (room) {
        window.first = rendered;
        window.frames = frames;
        window.entered = false;
        window.parts.clear();
        // Sounds that began inside this window, at the moment that asked for them (a tick
        // between two frame ends), start on that sample; a restarted source's old sound ends
        // there.
        sources.clear();
        SceneQuery::ForEach<AudioSource>([&](AudioSource& source) { sources.push_back(&source); });
        startsAt.clear();
        for (AudioSource* source : sources) {
            if (!source->isPlaying() || source->clip()->samples().empty()) continue;
            // At a rate of 48000, in a window from 48000 to 48800, a play begun at 1.005 s starts
            // on sample 48240, offset 240.
            const int64_t start = std::llround(source->playStartTime() * rate);
            if (start < rendered || start >= target) continue;
            startsAt.emplace_back(KeyOf(*source), static_cast<size_t>(start - rendered));
        }
        // A handful of sounds start in one window: a linear search beats a map.
        auto startOf = [&](uint64_t key) {
            return std::find_if(startsAt.begin(), startsAt.end(),
                                [&](const auto& s) { return s.first == key; });
        };
        // These are still the voices saved by the last call, so a source stopped since then plays
        // on to this window's end.
        for (const auto& [key, voice] : voices) {
            const auto cut = startOf(key);
            AddPart(window.parts, key, voice, 0, cut == startsAt.end() ? frames : cut->second,
                    false);
        }
        for (AudioSource* source : sources) {
            const uint64_t key = KeyOf(*source);
            const auto begins = startOf(key);
            if (begins == startsAt.end()) continue;
            // One begun on the window's first sample may have been heard in the last tail.
            const bool heard =
                begins->second == 0 &&
                std::find(tailStarts.begin(), tailStarts.end(), key) != tailStarts.end();
            AddPart(window.parts, key, VoiceOf(*source, 0), begins->second, frames, !heard);
        }
    }
    rendered += static_cast<int64_t>(frames);
    // Must follow the parts, which need the old voices, and precede SetTail, which needs the new
    // ones. A lost window still gets here, so the next one starts from current state.
    TakeState();
    if (!room) return;
    SetTail(window);
    // From here on the window is Pull's; writing to it after this store would race with the
    // device's thread.
    written.store(index + 1, std::memory_order_release);
    handedOver.fetch_add(static_cast<int64_t>(frames), std::memory_order_release);
    if (!device.pulls()) {
        buffer.resize(frames * 2);
        Pull(buffer);
        device.Submit(buffer);
    }
}

void Mixer::SetTail(Window& window) {
    window.tailEntered = false;
    window.tail.clear();
    tailStarts.clear();
    for (const auto& [key, voice] : voices) {
        const bool fresh = voice.begun == rendered;
        if (fresh) tailStarts.push_back(key);
        // After a volume change from 1 to 0.5, the window just described ended at 1 and the next
        // ramps down from 1, so the tail holds 1.
        Voice held = voice;
        // What the window ramped to, held until the next window ramps on from it.
        if (!fresh) held.gain = held.startGain;
        AddPart(window.tail, key, std::move(held), 0, SIZE_MAX, fresh);
    }
}

void Mixer::AddPart(std::vector<Part>& parts, uint64_t key, Voice voice, size_t begin, size_t end,
                    bool fresh) {
    if (end <= begin) return;
    // Going from 0.2 to 1 over 800 frames adds 0.001 a frame. An open-ended part, marked by
    // SIZE_MAX, has no length to ramp over and holds its gain.
    const float gainStep =
        end == SIZE_MAX ? 0.0f : (voice.gain - voice.startGain) / static_cast<float>(end - begin);
    const float gainNow = end == SIZE_MAX ? voice.gain : voice.startGain;
    parts.push_back(Part{key, std::move(voice), begin, end, gainNow, gainStep, fresh});
}

int64_t Mixer::Enter(std::vector<Part>& parts, size_t from) {
    int64_t lateBy = 0;
    for (Part& part : parts) {
        auto trails = std::find_if(behind.begin(), behind.end(),
                                   [&](const auto& b) { return b.first == part.key; });
        if (part.fresh) {
            // A new sound of the source: whatever it trailed by is over.
            if (trails != behind.end()) *trails = {};
            // If 160 frames are made and the sound should have begun at 100, it starts 60 frames
            // late but from its own beginning; at step 1 it then trails the game by 60 clip
            // samples.
            if (part.begin < from) {
                lateBy += static_cast<int64_t>(from - part.begin);
                behind[behindNext++ % LATE_SOUNDS] = {
                    part.key, part.voice.step * static_cast<double>(from - part.begin)};
            }
        } else {
            // Positions come from the game, which knows nothing of a late start. So the frames
            // already made are added and the recorded trail is taken off, in later windows too,
            // while the record lasts.
            const double passed =
                part.begin < from ? part.voice.step * static_cast<double>(from - part.begin) : 0;
            const double trailed = trails != behind.end() ? trails->second : 0;
            part.voice.position = std::max(0.0, part.voice.position + passed - trailed);
        }
        if (part.begin >= from) continue;
        // With 200 frames of an 800-frame ramp already made, the whole gain change is spread over
        // the 600 left. A part that ended before from becomes empty and renders nothing.
        part.begin = std::min(from, part.end);
        if (part.end != SIZE_MAX && part.end > part.begin) {
            part.gainStep =
                (part.voice.gain - part.gainNow) / static_cast<float>(part.end - part.begin);
        }
    }
    return lateBy;
}

void Mixer::Pull(std::span<float> stereoOut) {
    std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
    const size_t wanted = stereoOut.size() / 2;
    size_t done = 0;
    int64_t lateBy = 0;
    uint64_t index = taken.load(std::memory_order_relaxed);
    while (done < wanted) {
        Window& window = windows[index % WINDOWS];
        const int64_t end = window.first + static_cast<int64_t>(window.frames);
        // What the device made already, from older windows, is passed over once.
        if (!window.entered)
            lateBy += Enter(window.parts, static_cast<size_t>(next - window.first));
        window.entered = true;
        // Entered even when none of it will be played: the next window does not mark the sounds
        // this tail begins as fresh, so their old trail must be cleared, or their lateness noted,
        // before moving on.
        if (next >= end && !window.tailEntered) {
            lateBy += Enter(window.tail, static_cast<size_t>(next - end));
            window.tailEntered = true;
        }
        // Handed back to Mix, which alone lets go of its clips, once a newer one is here.
        if (next >= end && index + 1 != written.load(std::memory_order_acquire)) {
            // After this store Mix may refill the slot, so window must not be used again.
            taken.store(++index, std::memory_order_release);
            continue;
        }
        float* out = stereoOut.data() + 2 * done;
        size_t count = 0;
        if (next < end) {
            const auto from = static_cast<size_t>(next - window.first);
            count = std::min(wanted - done, static_cast<size_t>(end - next));
            for (Part& part : window.parts) RenderPart(part, out, from, count);
        } else {
            const int64_t ahead = next - end;
            // At a rate of 48000 the limit is 1600 frames. Beyond it next stands still, so the
            // stream later resumes on the sample where it stopped.
            if (ahead >= maxAhead) break;
            count = std::min(wanted - done, static_cast<size_t>(maxAhead - ahead));
            for (Part& part : window.tail) RenderPart(part, out, static_cast<size_t>(ahead), count);
        }
        next += static_cast<int64_t>(count);
        done += count;
    }
    for (float& s : stereoOut.first(2 * done)) s = std::clamp(s, -1.0f, 1.0f);
    pulled.fetch_add(static_cast<int64_t>(done), std::memory_order_release);
    if (lateBy > 0) late.fetch_add(lateBy, std::memory_order_release);
    if (done < wanted) {
        starved.fetch_add(static_cast<int64_t>(wanted - done), std::memory_order_release);
    }
}

// Position and gain live in the part and advance frame by frame, so successive calls must cover
// successive frames, as Pull does through next.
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
        // At position 2.25 the output is three quarters of sample 2 and one quarter of sample 3.
        // The last sample blends into the first when looping, otherwise into itself.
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

// The source must have a clip. Pitch 2 on a device at half the clips' rate steps 4 clip samples
// per frame. Both gains start equal, so a new voice does not ramp.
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
                 source.loop(),
                 std::llround(source.playStartTime() * rate)};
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
        // The binary search relies on voices still being the previous list, sorted by key. A
        // source that changed clips does not match and starts at its full gain.
        const auto old = std::lower_bound(voices.begin(), voices.end(), KeyedVoice{key, {}}, byKey);
        if (old != voices.end() && old->first == key && old->second.clip == voice.clip) {
            voice.startGain = old->second.gain;
        }
    }
    voices.swap(nextVoices);
}

}  // namespace engine
