#include "game/Assets/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace lockstep {

namespace {

// A placeholder: a sine sweeping from one pitch to another, or a burst of noise, under a short
// attack and an exponential decay, so each effect is recognisable and none clicks.
struct Tone {
    const char* name;
    double seconds;
    double startHz;
    double endHz;
    bool noise;
};

constexpr Tone TONES[] = {
    {"buttonDown", 0.2, 660, 660, false},   {"buttonUp", 0.2, 880, 880, false},
    {"checkPoint", 0.4, 1046, 1568, false}, {"clearPlayerRotate", 0.5, 440, 880, false},
    {"deadEffect", 0.6, 0, 0, true},        {"expandClear", 0.5, 523, 1046, false},
    {"ground", 0.2, 110, 80, false},        {"hoverCheckPoint", 0.3, 1318, 1760, false},
    {"infoButton", 0.2, 740, 740, false},   {"jump", 0.2, 330, 660, false},
    {"retryRipple", 0.5, 880, 440, false},  {"rotateNext", 0.4, 392, 784, false},
    {"showClear", 0.6, 784, 1175, false},   {"showFloor", 0.2, 587, 587, false},
    {"showNext", 0.3, 698, 880, false},     {"showPlayer", 0.3, 262, 523, false},
    {"showRetry", 0.4, 349, 262, false},    {"swap", 0.2, 600, 300, false},
    {"titleCoverHide", 0.4, 0, 0, true},    {"titleFinish", 0.6, 523, 784, false},
    {"titleIn", 0.4, 200, 400, false},
};

constexpr double PI = 3.14159265358979323846;
constexpr float AMPLITUDE = 0.5f;
constexpr double ATTACK_SECONDS = 0.005;
// Decay rate chosen so the tail is about -60 dB at the clip's end.
constexpr double DECAY_PER_LENGTH = 6.9;

size_t SampleCount(const Tone& tone) {
    return static_cast<size_t>(tone.seconds * engine::AudioClip::SAMPLE_RATE);
}

std::vector<float> Render(const Tone& tone) {
    const int rate = engine::AudioClip::SAMPLE_RATE;
    const size_t count = SampleCount(tone);
    std::vector<float> samples(count);
    double phase = 0;
    uint32_t noiseState = 0x9E3779B9u;  // fixed seed: every build sounds the same
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double progress = t / tone.seconds;
        const double envelope =
            std::min(1.0, t / ATTACK_SECONDS) * std::exp(-DECAY_PER_LENGTH * progress);
        double wave;
        if (tone.noise) {
            noiseState = noiseState * 1664525u + 1013904223u;
            wave = static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 23) - 1.0;
        } else {
            const double hz = tone.startHz + (tone.endHz - tone.startHz) * progress;
            phase += 2 * PI * hz / rate;
            wave = std::sin(phase);
        }
        samples[i] = static_cast<float>(AMPLITUDE * envelope * wave);
    }
    return samples;
}

}  // namespace

const std::vector<ClipData>& SoundClips::SoundEffects() {
    static const auto* list = [] {
        auto* made = new std::vector<ClipData>();
        // Only their lengths now: the samples are made where something is to be heard.
        for (const Tone& tone : TONES) {
            made->push_back(ClipData{
                tone.name, std::make_shared<engine::AudioClip>(tone.name, SampleCount(tone),
                                                               [&tone] { return Render(tone); })});
        }
        return made;
    }();
    return *list;
}

void SoundClips::Prepare() {
    for (const ClipData& clip : SoundEffects()) clip.Clip->Prepare();
    for (const ClipData& clip : Music()) clip.Clip->Prepare();
}

const std::vector<ClipData>& SoundClips::Music() {
    static const auto* list = new std::vector<ClipData>();
    return *list;
}

}  // namespace lockstep
