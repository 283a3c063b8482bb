#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "frontend/GameStartup.h"
#include "game/Assets/SoundClips.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/BGMManager.h"
#include "game/Common/Audio/SEManager.h"
#include "game/Game/GameManager/GameMusicPlayer.h"

namespace {

constexpr int RATE = engine::AudioClip::SAMPLE_RATE;
constexpr double SECONDS = 30;
constexpr double FIRST_TAP = 1.2;
constexpr float MUSIC_VOLUME = 0.5f;

/// Keeps the left channel of everything the mixer submits.
class Recorder : public engine::AudioDevice {
  public:
    int sampleRate() const override { return RATE; }
    void Submit(std::span<const float> stereo) override {
        for (size_t i = 0; i < stereo.size(); i += 2) samples.push_back(stereo[i]);
    }
    std::vector<float> samples;
};

struct Recording {
    std::vector<float> samples;
    std::vector<int64_t> groundCues;  // the sample each landing cue was asked for at
};

/// Stage 1 of the shipped list as a player hears it, tapping once to start and then not at
/// all (the run goes on through game over and retry), with the music or effects group silenced.
Recording Record(bool music, bool effects) {
    lockstep::ScriptOptions options;
    options.stage = 1;
    lockstep::GameStartup startup("recording", options);
    engine::HeadlessApp app;
    std::ostringstream err;
    EXPECT_TRUE(startup.Prepare(app.runtime().scenes(), err)) << err.str();
    startup.Begin(app.runtime());
    app.Step();
    lockstep::AudioManager* audio = lockstep::AudioManager::I();
    EXPECT_NE(audio, nullptr);
    if (!audio) return {};
    audio->bgmManager.Get()->CurrentSource()->outputAudioMixerGroup()->SetVolume(
        music ? MUSIC_VOLUME : 0.0f);
    if (!effects) audio->seManager.Get()->mixerGroup->SetVolume(0);
    Recording out;
    engine::Subscription cues =
        lockstep::AudioManager::OnSERequest().Subscribe([&](const std::string& name, float) {
            if (name == "ground")
                out.groundCues.push_back(std::llround(engine::Time::moment() * RATE));
        });
    Recorder recorder;
    engine::Mixer mixer(recorder);
    bool tapped = false;
    while (engine::Time::time() < SECONDS) {
        if (!tapped && engine::Time::time() + app.frameDelta() >= FIRST_TAP) {
            app.input().PressOn("PlayArea");
            tapped = true;
        }
        app.Step();
        mixer.Mix();
    }
    out.samples = std::move(recorder.samples);
    // The recording begins where the mixer did: shift the cue samples to it.
    const int64_t first =
        std::llround(engine::Time::time() * RATE) - static_cast<int64_t>(out.samples.size());
    for (int64_t& cue : out.groundCues) cue -= first;
    app.Quit();
    return out;
}

void WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float s : samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
}

/// The cue's first sample: effects start on silence, the first sample of each is 0, so it is
/// the sample before the first non-zero one after a silent stretch. -1 when another sound
/// overlaps it there.
int64_t OnsetNear(const std::vector<float>& e, int64_t expected) {
    constexpr int64_t SILENCE = 48;
    for (int64_t i = expected - RATE / 100; i < expected + RATE / 100; ++i) {
        if (i < SILENCE || i >= static_cast<int64_t>(e.size())) continue;
        if (e[static_cast<size_t>(i)] == 0) continue;
        for (int64_t j = i - SILENCE; j < i; ++j) {
            if (e[static_cast<size_t>(j)] != 0) return -1;
        }
        return i - 1;
    }
    return -1;
}

/// Whether the 5 ms from `at` are silent.
bool Silent(const std::vector<float>& m, int64_t at) {
    for (int64_t i = at; i < at + RATE / 200 && i < static_cast<int64_t>(m.size()); ++i) {
        if (m[static_cast<size_t>(i)] != 0) return false;
    }
    return true;
}

/// Where in `m` the beat nearest `at` begins, relative to `at`: the lag at which the samples
/// best match (least squared difference) the start of one of the loop's beats as the music
/// group plays it.
int64_t BeatLag(const std::vector<float>& m, const std::vector<int16_t>& loop, int64_t at) {
    constexpr int64_t WINDOW = 240;  // 5 ms: the kick's attack
    constexpr int64_t MAX_LAG = 120;
    const int64_t beat = RATE * 60 / lockstep::SoundClips::MUSIC_BPM;
    double best = 1e300;
    int64_t bestLag = MAX_LAG + 1;
    for (int64_t b = 0; b * beat < static_cast<int64_t>(loop.size()); ++b) {
        for (int64_t lag = -MAX_LAG; lag <= MAX_LAG; ++lag) {
            double error = 0;
            for (int64_t i = 0; i < WINDOW; ++i) {
                const int64_t k = at + lag + i;
                const double x =
                    k < 0 || k >= static_cast<int64_t>(m.size()) ? 0.0 : m[static_cast<size_t>(k)];
                const double d = x - MUSIC_VOLUME * loop[static_cast<size_t>(b * beat + i)] /
                                         engine::AudioClip::FULL_SCALE;
                error += d * d;
            }
            if (error < best) {
                best = error;
                bestLag = lag;
            }
        }
    }
    return bestLag;
}

}  // namespace

TEST(MusicRecording, EveryMusicBeatOfStageOnesFirstThirtySecondsStartsOnItsTickCue) {
    const Recording effects = Record(false, true);
    const Recording music = Record(true, false);
    const Recording both = Record(true, true);
    ASSERT_EQ(effects.samples.size(), music.samples.size());
    ASSERT_EQ(effects.groundCues, music.groundCues) << "the three runs are the same run";
    WriteWav("stage1-first-30s.wav", both.samples);

    const auto loop = lockstep::ClipData::Find(lockstep::SoundClips::Music(),
                                               lockstep::GameMusicPlayer::MUSIC_CLIP);
    ASSERT_NE(loop, nullptr);
    int measured = 0;
    int silent = 0;
    int64_t worst = 0;
    for (int64_t cue : effects.groundCues) {
        const int64_t onset = OnsetNear(effects.samples, cue);
        if (onset < 0) continue;
        EXPECT_EQ(onset, cue) << "the landing cue starts on its tick's sample";
        // The tick that ends the hopping (game over here) lands and stops the music at once:
        // it has no beat to measure.
        if (Silent(music.samples, onset)) {
            ++silent;
            continue;
        }
        const int64_t lag = BeatLag(music.samples, loop->samples(), onset);
        EXPECT_LE(std::abs(lag), RATE / 1000) << "beat at sample " << onset;
        worst = std::max(worst, std::abs(lag));
        ++measured;
    }
    std::printf(
        "ticks with a landing cue: %zu, measured: %d, ending the music: %d, worst beat offset: "
        "%lld samples "
        "(%.3f ms)\n",
        effects.groundCues.size(), measured, silent, static_cast<long long>(worst),
        1000.0 * static_cast<double>(worst) / RATE);
    EXPECT_GE(measured, 40) << "most ticks of the 30 s are heard and measured";
}
