#include "game/Assets/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "game/Common/Audio/FrontEndMusic.h"
#include "game/Game/GameManager/GameMusicPlayer.h"

namespace lockstep {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int RATE = engine::AudioClip::SAMPLE_RATE;

// Everything is in C major pentatonic (C D E G A), so cues that overlap or follow the beat
// never clash with each other or with the music.
constexpr int C2 = -24, D2 = -22, G2 = -17, A2 = -15, C3 = -12, C4 = 0, E4 = 4, G4 = 7, A4 = 9;
constexpr int C5 = 12, D5 = 14, E5 = 16, G5 = 19, A5 = 21, C6 = 24, E6 = 28;

double Hz(int semitonesFromC4) {
    return 261.6255653 * std::pow(2.0, semitonesFromC4 / 12.0);
}

enum class Timbre {
    Bell,   // sine with soft upper partials: the "correct" and menu chimes
    Pluck,  // brighter partials that die faster than the fundamental: clicks and blips
    Thump,  // a sine falling an octave: the landing cue
    Noise,  // low-passed noise: whooshes and the break-up
};

struct Note {
    int pitch;
    double start;  // seconds into the clip
    double decay;  // seconds for the note to fall by 1/e
    double glide;  // semitones it bends by over its decay
};

struct Effect {
    const char* name;
    double seconds;
    // The loudest volume the game plays it at in play; gains are balanced against it.
    double volume;
    Timbre timbre;
    std::vector<Note> notes;
};

const std::vector<Effect>& Effects() {
    static const auto* list = new std::vector<Effect>{
        {"buttonDown", 0.12, 1.0, Timbre::Pluck, {{G4, 0, 0.03, 0}}},
        {"buttonUp", 0.12, 0.4, Timbre::Pluck, {{C5, 0, 0.03, 0}}},
        {"checkPoint", 0.35, 1.0, Timbre::Bell, {{E5, 0, 0.08, 0}, {G5, 0.07, 0.1, 0}}},
        {"clearPlayerRotate",
         0.4,
         0.3,
         Timbre::Bell,
         {{C5, 0, 0.06, 0}, {E5, 0.08, 0.06, 0}, {G5, 0.16, 0.08, 0}}},
        {"deadEffect", 0.6, 1.0, Timbre::Noise, {{C3, 0, 0.18, -12}}},
        {"expandClear",
         0.5,
         0.7,
         Timbre::Bell,
         {{C4, 0, 0.2, 0}, {E4, 0.02, 0.2, 0}, {G4, 0.04, 0.2, 0}}},
        {"ground", 0.15, 1.0, Timbre::Thump, {{C3, 0, 0.04, -12}}},
        {"hoverCheckPoint", 0.3, 0.5, Timbre::Bell, {{G5, 0, 0.06, 0}, {C6, 0.06, 0.08, 0}}},
        {"infoButton", 0.15, 0.8, Timbre::Pluck, {{A4, 0, 0.04, 0}}},
        {"jump", 0.12, 0.28, Timbre::Pluck, {{G4, 0, 0.025, 5}}},
        {"retryRipple",
         0.5,
         0.6,
         Timbre::Bell,
         {{G4, 0, 0.08, 0}, {E4, 0.1, 0.08, 0}, {C4, 0.2, 0.1, 0}}},
        {"rotateNext", 0.4, 0.8, Timbre::Bell, {{D5, 0, 0.07, 0}, {G5, 0.1, 0.1, 0}}},
        {"showClear",
         0.6,
         1.0,
         Timbre::Bell,
         {{C5, 0, 0.08, 0}, {E5, 0.08, 0.08, 0}, {G5, 0.16, 0.08, 0}, {C6, 0.24, 0.12, 0}}},
        {"showFloor", 0.1, 0.8, Timbre::Pluck, {{E5, 0, 0.02, 0}}},
        {"showNext", 0.3, 0.4, Timbre::Bell, {{A5, 0, 0.05, 0}, {C6, 0.07, 0.07, 0}}},
        {"showPlayer", 0.3, 1.0, Timbre::Pluck, {{C4, 0, 0.05, 0}, {G4, 0.08, 0.07, 0}}},
        {"showRetry", 0.4, 0.5, Timbre::Bell, {{A4, 0, 0.08, 0}, {E4, 0.12, 0.1, 0}}},
        {"swap", 0.15, 1.0, Timbre::Noise, {{G5, 0, 0.04, 7}}},
        {"titleCoverHide", 0.4, 1.0, Timbre::Noise, {{C5, 0, 0.1, -12}}},
        {"titleFinish",
         0.6,
         1.0,
         Timbre::Bell,
         {{C5, 0, 0.18, 0}, {G5, 0.0, 0.18, 0}, {C6, 0.0, 0.15, 0}, {E6, 0.12, 0.12, 0}}},
        {"titleIn", 0.4, 0.4, Timbre::Pluck, {{C4, 0, 0.06, 0}, {G4, 0.1, 0.06, 0}}},
    };
    return *list;
}

// Long enough to hide a step in the wave, short enough not to soften a rhythm cue's attack.
constexpr double NOTE_ATTACK_SECONDS = 0.002;
constexpr double CLIP_FADE_IN_SECONDS = 0.002;
constexpr double CLIP_FADE_OUT_SECONDS = 0.015;
// Every effect, at the volume it is played at, aims at this RMS level (about -20 dBFS)...
constexpr double TARGET_RMS = 0.1;
// ...unless that would raise its peak above this, leaving headroom for overlapping sounds.
constexpr double PEAK_LIMIT = 0.9;

/// A raised-cosine ramp from 0 at x = 0 to 1 at x = 1.
double Ramp(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 0.5 - 0.5 * std::cos(PI * x);
}

/// Adds one note to `out` from sample `first`, `gain` loud, until it has died away or the
/// buffer ends.
void AddNote(std::vector<float>& out, size_t first, Timbre timbre, const Note& note, double gain,
             uint32_t& noiseState) {
    const double baseHz = Hz(note.pitch);
    double phase = 0;
    double lowPass = 0;
    // The note is inaudible after 8 decay times (-70 dB); stop rendering there.
    const auto length = static_cast<size_t>(8 * note.decay * RATE);
    // Stepped rather than computed per sample: long music notes are millions of samples,
    // rendered before the sound starts. A steady pitch turns its phase by a fixed rotation.
    const double fallStep = std::exp(-1.0 / (note.decay * RATE));
    const double turn = 2 * PI * baseHz / RATE;
    const double turnCos = std::cos(turn);
    const double turnSin = std::sin(turn);
    double fall = 1;
    double s1 = 0;  // sine and cosine of the phase
    double c1 = 1;
    double lowPassK = 1 - std::exp(-2 * PI * baseHz * 4 / RATE);
    for (size_t i = 0; i < length && first + i < out.size(); ++i, fall *= fallStep) {
        if (note.glide == 0) {
            const double turned = s1 * turnCos + c1 * turnSin;
            c1 = c1 * turnCos - s1 * turnSin;
            s1 = turned;
        } else {
            const double hz = baseHz * std::pow(2.0, note.glide * (1 - fall) / 12.0);
            lowPassK = 1 - std::exp(-2 * PI * hz * 4 / RATE);
            phase += 2 * PI * hz / RATE;
            s1 = std::sin(phase);
            c1 = std::cos(phase);
        }
        double wave = 0;
        switch (timbre) {
            case Timbre::Bell:
            case Timbre::Pluck: {
                // The second and third partials from the first: sin 2p = 2 sin p cos p,
                // sin 3p = sin p (3 - 4 sin² p).
                const double s2 = 2 * s1 * c1;
                const double s3 = s1 * (3 - 4 * s1 * s1);
                wave = timbre == Timbre::Bell
                           ? s1 + 0.3 * s2 * fall + 0.12 * s3 * fall * fall
                           : s1 + 0.5 * s2 * fall * fall + 0.25 * s3 * fall * fall * fall;
                break;
            }
            case Timbre::Thump:
                wave = s1;
                break;
            case Timbre::Noise: {
                noiseState = noiseState * 1664525u + 1013904223u;
                const double white =
                    static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 23) - 1.0;
                // A one-pole low pass whose corner follows the note's pitch.
                lowPass += lowPassK * (white - lowPass);
                wave = 2 * lowPass + 0.3 * s1;
                break;
            }
        }
        const double t = static_cast<double>(i) / RATE;
        const double attack = Ramp(t / NOTE_ATTACK_SECONDS);
        out[first + i] += static_cast<float>(gain * attack * fall * wave);
    }
}

/// Scales `samples` so that, heard at `volume`, their RMS is TARGET_RMS, with the peak kept
/// at or below PEAK_LIMIT.
void Balance(std::vector<float>& samples, double volume) {
    double sum = 0;
    double peak = 0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    if (peak <= 0) return;
    const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    const double gain = std::min(TARGET_RMS / (rms * volume), PEAK_LIMIT / peak);
    for (float& s : samples) s = static_cast<float>(s * gain);
}

size_t SampleCount(double seconds) {
    return static_cast<size_t>(std::llround(seconds * RATE));
}

std::vector<float> RenderEffect(const Effect& effect) {
    std::vector<float> samples(SampleCount(effect.seconds));
    uint32_t noiseState = 0x9E3779B9u;  // fixed seed: every build sounds the same
    for (const Note& note : effect.notes) {
        AddNote(samples, SampleCount(note.start), effect.timbre, note, 1.0, noiseState);
    }
    // Fades at both ends, so the clip starts and stops on silence whatever its notes do.
    const size_t count = samples.size();
    for (size_t i = 0; i < count; ++i) {
        const double fromStart = static_cast<double>(i) / RATE;
        const double toEnd = static_cast<double>(count - 1 - i) / RATE;
        samples[i] *= static_cast<float>(Ramp(fromStart / CLIP_FADE_IN_SECONDS) *
                                         Ramp(toEnd / CLIP_FADE_OUT_SECONDS));
    }
    Balance(samples, effect.volume);
    return samples;
}

constexpr double BEAT_SECONDS = 60.0 / SoundClips::MUSIC_BPM;

/// Cuts a loop rendered with room for its tails to `length`, adding the tails to its start so
/// it joins without a seam, and scales it to `peak`.
void FoldLoop(std::vector<float>& samples, size_t length, double peak) {
    for (size_t i = length; i < samples.size(); ++i) samples[i - length] += samples[i];
    samples.resize(length);
    double loudest = 0;
    for (float s : samples) loudest = std::max(loudest, static_cast<double>(std::abs(s)));
    for (float& s : samples) s = static_cast<float>(s * peak / loudest);
}
constexpr int LOOP_BEATS = 16;
constexpr double MUSIC_PEAK = 0.6;

/// Four bars over C, A minor, D and G: a kick on every beat from its very first sample, a bass
/// on the first and third beats and a soft arpeggio in eighths. Tails that run past the end
/// are folded back to the start.
std::vector<float> RenderPlayLoop() {
    const size_t beat = SampleCount(BEAT_SECONDS);
    const size_t length = beat * LOOP_BEATS;
    std::vector<float> samples(length + SampleCount(1.0));
    uint32_t noiseState = 1;
    const int roots[] = {C2, A2, D2, G2};
    const int arps[][4] = {{C5, E5, G5, E5}, {A4, C5, E5, C5}, {D5, A5, D5, A4}, {G4, D5, G5, D5}};
    for (int bar = 0; bar < LOOP_BEATS / 4; ++bar) {
        for (int b = 0; b < 4; ++b) {
            const size_t at = beat * static_cast<size_t>(bar * 4 + b);
            AddNote(samples, at, Timbre::Thump, {C2, 0, 0.05, -12}, 0.9, noiseState);
            if (b % 2 == 0) {
                AddNote(samples, at, Timbre::Pluck, {roots[bar] + 12, 0, 0.11, 0}, 0.35,
                        noiseState);
            }
            for (int half = 0; half < 2; ++half) {
                AddNote(samples, at + half * beat / 2, Timbre::Bell,
                        {arps[bar][(b * 2 + half) % 4], 0, 0.035, 0}, 0.12, noiseState);
            }
        }
    }
    FoldLoop(samples, length, MUSIC_PEAK);
    return samples;
}

constexpr int MENU_LOOP_BEATS = 32;
constexpr double MENU_PEAK = 0.4;

/// Eight calm bars over C, A minor, D and G, twice: long bell chords on each bar, a soft bass
/// on its first beat, a slow arpeggio in quarters and, the second time round, a melody in
/// halves; no drums. Folded at its end like the play loop, so it joins without a seam.
std::vector<float> RenderMenuLoop() {
    const size_t beat = SampleCount(BEAT_SECONDS);
    const size_t length = beat * MENU_LOOP_BEATS;
    // Room for the longest tail (8 decay times of the chords), so none is cut short.
    std::vector<float> samples(length + SampleCount(8.0));
    uint32_t noiseState = 1;
    const int roots[] = {C2, A2, D2, G2};
    const int chords[][3] = {{C4, E4, G4}, {C4, E4, A4}, {D5 - 12, A4, D5}, {D5 - 12, G4, D5}};
    const int arps[][4] = {{C5, G4, E5, G4}, {A4, E4, C5, E4}, {D5, A4, D5, A4}, {G4, D5, G5, D5}};
    const int melody[][2] = {{E5, G5}, {C5, E5}, {D5, A5}, {G5, D5}};
    for (int bar = 0; bar < MENU_LOOP_BEATS / 4; ++bar) {
        const int chord = bar % 4;
        const size_t at = beat * static_cast<size_t>(bar * 4);
        AddNote(samples, at, Timbre::Bell, {roots[chord] + 12, 0, 0.5, 0}, 0.45, noiseState);
        for (int tone : chords[chord]) {
            AddNote(samples, at, Timbre::Bell, {tone, 0, 0.9, 0}, 0.1, noiseState);
        }
        for (int b = 0; b < 4; ++b) {
            AddNote(samples, at + beat * static_cast<size_t>(b), Timbre::Bell,
                    {arps[chord][b], 0, 0.18, 0}, 0.09, noiseState);
        }
        if (bar >= 4) {
            for (int half = 0; half < 2; ++half) {
                AddNote(samples, at + beat * static_cast<size_t>(2 * half), Timbre::Bell,
                        {melody[chord][half], 0, 0.4, 0}, 0.14, noiseState);
            }
        }
    }
    FoldLoop(samples, length, MENU_PEAK);
    return samples;
}

}  // namespace

const std::vector<ClipData>& SoundClips::SoundEffects() {
    static const auto* list = [] {
        auto* made = new std::vector<ClipData>();
        // Only their lengths now: the samples are made where something is to be heard.
        for (const Effect& effect : Effects()) {
            made->push_back(ClipData{effect.name, std::make_shared<engine::AudioClip>(
                                                      effect.name, SampleCount(effect.seconds),
                                                      [&effect] { return RenderEffect(effect); })});
        }
        return made;
    }();
    return *list;
}

double SoundClips::VolumeOf(const std::string& name) {
    for (const Effect& effect : Effects()) {
        if (name == effect.name) return effect.volume;
    }
    return 0;
}

void SoundClips::Prepare() {
    for (const ClipData& clip : SoundEffects()) clip.Clip->Prepare();
    for (const ClipData& clip : Music()) clip.Clip->Prepare();
}

const std::vector<ClipData>& SoundClips::Music() {
    static const auto* list = new std::vector<ClipData>{
        ClipData{GameMusicPlayer::MUSIC_CLIP,
                 std::make_shared<engine::AudioClip>(GameMusicPlayer::MUSIC_CLIP,
                                                     SampleCount(BEAT_SECONDS) * LOOP_BEATS,
                                                     RenderPlayLoop)},
        ClipData{FrontEndMusic::MUSIC_CLIP,
                 std::make_shared<engine::AudioClip>(FrontEndMusic::MUSIC_CLIP,
                                                     SampleCount(BEAT_SECONDS) * MENU_LOOP_BEATS,
                                                     RenderMenuLoop)}};
    return *list;
}

}  // namespace lockstep
