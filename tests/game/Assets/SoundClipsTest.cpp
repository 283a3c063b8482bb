#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"

#include "game/Assets/SoundClips.h"

using lockstep::ClipData;
using lockstep::SoundClips;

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

TEST(SoundClips, EveryEffectTheGamePlaysHasAnAudibleClip) {
    for (const char* name : {"buttonDown", "buttonUp",    "checkPoint",     "clearPlayerRotate",
                             "deadEffect", "expandClear", "ground",         "hoverCheckPoint",
                             "infoButton", "jump",        "retryRipple",    "rotateNext",
                             "showClear",  "showFloor",   "showNext",       "showPlayer",
                             "showRetry",  "swap",        "titleCoverHide", "titleFinish",
                             "titleIn"}) {
        const auto clip = ClipData::Find(SoundClips::SoundEffects(), name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->length(), 0.2) << name;
        EXPECT_LE(clip->length(), 0.6) << name;
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << name << " is heard";
        EXPECT_LE(peak, 1.0f) << name << " does not clip";
    }
}
