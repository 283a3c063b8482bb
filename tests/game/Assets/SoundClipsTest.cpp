#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"

#include "game/Assets/SoundClips.h"
#include "game/Common/Audio/FrontEndMusic.h"
#include "game/Game/GameManager/GameMusicPlayer.h"

using lockstep::ClipData;
using lockstep::SoundClips;

namespace {

constexpr const char* EFFECT_NAMES[] = {
    "buttonDown", "buttonUp",    "checkPoint",     "clearPlayerRotate",
    "deadEffect", "expandClear", "ground",         "hoverCheckPoint",
    "infoButton", "jump",        "retryRipple",    "rotateNext",
    "showClear",  "showFloor",   "showNext",       "showPlayer",
    "showRetry",  "swap",        "titleCoverHide", "titleFinish",
    "titleIn"};

struct Levels {
    double peak = 0;
    double rms = 0;
};

Levels LevelsOf(const std::vector<float>& samples) {
    Levels l;
    double sum = 0;
    for (float s : samples) {
        l.peak = std::max(l.peak, static_cast<double>(std::abs(s)));
        sum += static_cast<double>(s) * s;
    }
    l.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    return l;
}

/// A clip's samples as the mixer hears them at gain 1.
std::vector<float> Heard(const engine::AudioClip& clip) {
    std::vector<float> heard;
    for (int16_t s : clip.samples()) heard.push_back(s / engine::AudioClip::FULL_SCALE);
    return heard;
}

double Db(double level) {
    return 20 * std::log10(level);
}

}  // namespace

TEST(SoundClips, LengthsAreKnownWithoutSamplesAndMatchThemOnceMade) {
    // Runs before anything else in this program asks for samples (nothing here mixes sound): a
    // headless or muted run, which only reads lengths for the sound pool, never makes them.
    const std::vector<ClipData>& effects = SoundClips::SoundEffects();
    for (const ClipData& clip : effects) EXPECT_FALSE(clip.Clip->prepared()) << clip.Name;
    std::vector<double> lengths;
    for (const ClipData& clip : effects) lengths.push_back(clip.Clip->length());
    SoundClips::Prepare();
    for (size_t i = 0; i < effects.size(); ++i) {
        const engine::AudioClip& clip = *effects[i].Clip;
        EXPECT_TRUE(clip.prepared()) << clip.name();
        EXPECT_DOUBLE_EQ(
            lengths[i], static_cast<double>(clip.samples().size()) / engine::AudioClip::SAMPLE_RATE)
            << clip.name();
    }
}

TEST(SoundClips, EveryEffectIsShortCleanAndAsLoudAsTheOthersAtItsVolume) {
    std::printf("%-18s %6s %8s %8s %10s %10s\n", "clip", "volume", "peak dB", "rms dB", "heard rms",
                "first/last");
    for (const char* name : EFFECT_NAMES) {
        const auto clip = ClipData::Find(SoundClips::SoundEffects(), name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->length(), 0.1) << name;
        EXPECT_LE(clip->length(), 0.6) << name;
        const std::vector<float> s = Heard(*clip);
        const Levels l = LevelsOf(s);
        const double volume = SoundClips::VolumeOf(name);
        std::printf("%-18s %6.2f %8.1f %8.1f %10.1f %5.0e/%5.0e\n", name, volume, Db(l.peak),
                    Db(l.rms), Db(l.rms * volume), std::abs(s.front()), std::abs(s.back()));
        EXPECT_LE(l.peak, 0.9 + 1e-6) << name << " leaves headroom";
        // Starts and ends on silence: no click when it begins or is cut at its end.
        EXPECT_LT(std::abs(s.front()), 1e-3f) << name;
        EXPECT_LT(std::abs(s.back()), 1e-3f) << name;
        // Balanced: about -20 dBFS heard, except where the peak limit holds a quiet use down.
        EXPECT_LE(l.rms * volume, 0.1 * 1.01) << name;
        EXPECT_GE(l.rms * volume, 0.1 / 4) << name;
    }
}

TEST(SoundClips, ThePlayLoopHasABeatOnEveryTickLengthSampleAndJoinsWithoutASeam) {
    const auto clip = ClipData::Find(SoundClips::Music(), lockstep::GameMusicPlayer::MUSIC_CLIP);
    ASSERT_NE(clip, nullptr);
    const std::vector<float> s = Heard(*clip);
    const size_t beat = engine::AudioClip::SAMPLE_RATE * 60 / SoundClips::MUSIC_BPM;
    ASSERT_EQ(s.size() % beat, 0u) << "a whole number of beats, so the loop keeps the beat";
    EXPECT_LE(LevelsOf(s).peak, 1.0);
    EXPECT_LT(std::abs(s.front()), 1e-3f) << "first play starts without a click";
    EXPECT_LT(std::abs(s.back() - s.front()), 0.02f) << "no step where the loop wraps";
    // Each beat's attack begins on its sample: the 1 ms before it is far quieter than the
    // 5 ms after.
    const size_t ms = engine::AudioClip::SAMPLE_RATE / 1000;
    for (size_t at = beat; at < s.size(); at += beat) {
        const std::vector<float> before(s.begin() + static_cast<long>(at - ms),
                                        s.begin() + static_cast<long>(at));
        const std::vector<float> after(s.begin() + static_cast<long>(at),
                                       s.begin() + static_cast<long>(at + 5 * ms));
        EXPECT_GT(LevelsOf(after).rms, 3 * LevelsOf(before).rms) << "beat at sample " << at;
    }
}

// The front-end loop: calm, so no beat check, but a loop all the same, and quieter than play.
TEST(SoundClips, BothMusicLoopsAreWholeBeatsStartSilentAndJoinWithoutASeam) {
    const size_t beat = engine::AudioClip::SAMPLE_RATE * 60 / SoundClips::MUSIC_BPM;
    std::printf("%-6s %8s %8s %8s\n", "music", "seconds", "peak dB", "rms dB");
    for (const char* name :
         {lockstep::GameMusicPlayer::MUSIC_CLIP, lockstep::FrontEndMusic::MUSIC_CLIP}) {
        const auto clip = ClipData::Find(SoundClips::Music(), name);
        ASSERT_NE(clip, nullptr) << name;
        const std::vector<float> s = Heard(*clip);
        const Levels l = LevelsOf(s);
        std::printf("%-6s %8.1f %8.1f %8.1f\n", name, clip->length(), Db(l.peak), Db(l.rms));
        EXPECT_EQ(s.size() % beat, 0u) << name;
        EXPECT_LE(l.peak, 1.0) << name;
        // The first play starts on the loop's own folded-in tails: far below hearing (-46 dB).
        EXPECT_LT(std::abs(s.front()), 5e-3f) << name;
        // Tails folded to the start: the wrap steps no further than neighbouring samples do.
        EXPECT_LT(std::abs(s.back() - s.front()), 0.02f) << name;
    }
    const auto menu = ClipData::Find(SoundClips::Music(), lockstep::FrontEndMusic::MUSIC_CLIP);
    const auto play = ClipData::Find(SoundClips::Music(), lockstep::GameMusicPlayer::MUSIC_CLIP);
    EXPECT_LT(LevelsOf(Heard(*menu)).rms, LevelsOf(Heard(*play)).rms) << "the calmer one";
}
