/*
 * Checks how AudioClip keeps its length and samples when it is made from floats, from a render
 * function called later, or from a duration alone. Lazy clips count their renders or compare
 * buffers to show that the work is done once, and the stored 16-bit values are compared with the
 * floats they came from.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

using engine::AudioClip;

TEST(AudioClip, ALazyClipKnowsItsLengthAndMakesItsSamplesOnceWhenFirstAsked) {
    int renders = 0;
    const AudioClip clip("tone", 4800, [&renders] {
        ++renders;
        return std::vector<float>(4800, 0.5f);
    });
    // 4800 samples at 48000 per second make 0.1 s, known from the count alone while the render has
    // not run.
    EXPECT_DOUBLE_EQ(clip.length(), 0.1);
    EXPECT_FALSE(clip.prepared());
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(clip.samples().size(), 4800u);
    EXPECT_TRUE(clip.prepared());
    clip.Prepare();
    clip.samples();
    EXPECT_EQ(renders, 1);
}

TEST(AudioClip, ARenderOfTheWrongLengthIsFittedToTheLengthAlreadyGiven) {
    const AudioClip shortRender("short", 100, [] { return std::vector<float>(10, 0.5f); });
    const AudioClip longRender("long", 100, [] { return std::vector<float>(500, 0.5f); });
    ASSERT_EQ(shortRender.samples().size(), 100u);
    // The ten rendered samples fill indices 0 to 9 as 0.5 * 32768 = 16384; the rest up to 100 is
    // silence.
    EXPECT_EQ(shortRender.samples()[9], 16384);
    EXPECT_EQ(shortRender.samples()[10], 0);
    EXPECT_EQ(longRender.samples().size(), 100u);
}

TEST(AudioClip, ThreadsAskingTogetherGetOneRenderAndTheSameSamples) {
    std::atomic<int> renders = 0;
    const AudioClip clip("tone", 48000, [&renders] {
        ++renders;
        std::vector<float> samples(48000);
        // A ramp of i / 65536 is stored as i / 2, so the last sample falls halfway between two
        // integers and shows the rounding.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 65536;
        return samples;
    });
    std::vector<const int16_t*> seen(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t) {
        // Each thread writes only its own element, so `seen` needs no lock; it is read after the
        // joins.
        threads.emplace_back([&, t] { seen[t] = clip.samples().data(); });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(renders, 1);
    // Equal addresses mean one shared buffer, not equal copies.
    for (const int16_t* data : seen) EXPECT_EQ(data, clip.samples().data());
    EXPECT_EQ(clip.samples()[47999], 24000) << "47999 / 2 rounded to even";
}

TEST(AudioClip, SamplesAreKeptRoundedToSixteenBitsClampedAtFullScaleAndOnlySilenceIsZero) {
    struct Case {
        float given;
        int16_t kept;
    };
    // Values are scaled by 32768, so 1.0 would be 32768 and is clamped to 32767. Plain rounding
    // would turn 0.3 / 32768 into 0, yet it is kept as 1, and -1e-9 as -1.
    const Case cases[] = {{0.0f, 0},         {0.25f, 8192},     {-0.5f, -16384},
                          {1.0f, 32767},     {-1.0f, -32768},   {1.5f, 32767},
                          {-2.0f, -32768},   {0.7f / 32768, 1}, {-1.4f / 32768, -1},
                          {0.3f / 32768, 1}, {-1e-9f, -1}};
    std::vector<float> given;
    for (const Case& c : cases) given.push_back(c.given);
    const AudioClip eager("eager", given);
    const AudioClip lazy("lazy", given.size(), [given] { return given; });
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(eager.samples()[i], cases[i].kept) << cases[i].given;
        EXPECT_EQ(lazy.samples()[i], cases[i].kept) << cases[i].given;
    }
}

TEST(AudioClip, EagerAndLengthOnlyClipsAreReadyAsMade) {
    const AudioClip eager("eager", std::vector<float>(2400, 0.25f));
    EXPECT_TRUE(eager.prepared());
    EXPECT_DOUBLE_EQ(eager.length(), 0.05);
    EXPECT_EQ(eager.samples().size(), 2400u);
    // A floating-point second argument is a length in seconds; such a clip has no samples.
    const AudioClip silent("silent", 1.5);
    EXPECT_DOUBLE_EQ(silent.length(), 1.5);
    EXPECT_TRUE(silent.samples().empty());
}
