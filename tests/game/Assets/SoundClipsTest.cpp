#include <gtest/gtest.h>

#include <string>

#include "game/Assets/SoundClips.h"

using lockstep::ClipData;
using lockstep::SoundClips;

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
