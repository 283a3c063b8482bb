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
    const AudioClip shortRender("short", 100, [] { return std::vector<float>(10, 1.0f); });
    const AudioClip longRender("long", 100, [] { return std::vector<float>(500, 1.0f); });
    ASSERT_EQ(shortRender.samples().size(), 100u);
    EXPECT_EQ(shortRender.samples()[9], 1.0f);
    EXPECT_EQ(shortRender.samples()[10], 0.0f);
    EXPECT_EQ(longRender.samples().size(), 100u);
}

TEST(AudioClip, ThreadsAskingTogetherGetOneRenderAndTheSameSamples) {
    std::atomic<int> renders = 0;
    const AudioClip clip("tone", 48000, [&renders] {
        ++renders;
        std::vector<float> samples(48000);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i);
        return samples;
    });
    std::vector<const float*> seen(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] { seen[t] = clip.samples().data(); });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(renders, 1);
    for (const float* data : seen) EXPECT_EQ(data, clip.samples().data());
    EXPECT_EQ(clip.samples()[47999], 47999.0f);
}

TEST(AudioClip, EagerAndLengthOnlyClipsAreReadyAsMade) {
    const AudioClip eager("eager", std::vector<float>(2400, 0.25f));
    EXPECT_TRUE(eager.prepared());
    EXPECT_DOUBLE_EQ(eager.length(), 0.05);
    EXPECT_EQ(eager.samples().size(), 2400u);
    const AudioClip silent("silent", 1.5);
    EXPECT_DOUBLE_EQ(silent.length(), 1.5);
    EXPECT_TRUE(silent.samples().empty());
}
