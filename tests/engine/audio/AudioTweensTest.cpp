/*
 * Checks the volume tween through the fixture's shared helper, as one table row: a starter, a
 * reader of the live value and two expected readings.
 */
#include "engine/audio/AudioTweens.h"

#include <gtest/gtest.h>

#include "../tween/TweenFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

using AudioTweensTest = TweenFixture;

TEST_F(AudioTweensTest, EachHelperDrivesItsPropertyAndEndsWithItsObject) {
    ExpectHelpers({
        {"audio volume",
         [](GameObject& o) {
             // A new source has volume 1, so the expected 0.6 is halfway to 0.2: (1 + 0.2) / 2.
             return AudioTweens::VolumeTo(o.AddComponent<AudioSource>(), 0.2f, 1);
         },
         [](GameObject& o) { return Lanes(o.GetComponent<AudioSource>()->volume()); },
         {0.6f, 0, 0, 0},
         {0.2f, 0, 0, 0}},
    });
}

}  // namespace
}  // namespace engine
