#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EventMoment.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/InputQueue.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

/// Keeps everything the mixer sends, left channel only (the mixer is mono into both).
class Recorder : public engine::AudioDevice {
  public:
    int sampleRate() const override { return AudioClip::SAMPLE_RATE; }
    void Submit(std::span<const float> stereo) override {
        for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
            EXPECT_EQ(stereo[i], stereo[i + 1]);
            left.push_back(stereo[i]);
        }
    }
    std::vector<float> left;
};

/// A runtime stepped with any frame lengths, mixed after every frame as the platform does.
class MixerTest : public ::testing::Test {
  protected:
    /// One frame; `during` stands for what the game's components do in it.
    void Frame(double dt, const std::function<void()>& during = {}) {
        driver.Step(dt);
        if (during) during();
        mixer.Mix();
    }
    double Now() { return runtime.clock().time(); }
    static int64_t SampleAt(double time) { return std::llround(time * AudioClip::SAMPLE_RATE); }
    AudioSource& Source(std::vector<float> samples) {
        auto& source = engine::GameObject::Create("Source").AddComponent<AudioSource>();
        source.SetClip(std::make_shared<AudioClip>("clip", std::move(samples)));
        return source;
    }
    // The first sample at or after `from` that is not silent, or -1.
    int64_t FirstSound(int64_t from) const {
        for (size_t i = static_cast<size_t>(from); i < device.left.size(); ++i) {
            if (device.left[i] != 0) return static_cast<int64_t>(i);
        }
        return -1;
    }

    engine::Runtime runtime;
    engine::InputQueue input;
    engine::FrameDriver driver{runtime, input};
    Recorder device;
    engine::Mixer mixer{device};
};

}  // namespace

TEST_F(MixerTest, ASoundStartsAtTheGameTimeOfItsFrameWhateverTheFrameLengths) {
    AudioSource& source = Source(std::vector<float>(480, 0.5f));  // 10 ms
    // Uneven frames, as a busy machine gives; each start must land on its own sample.
    const double frames[] = {1.0 / 60, 1.0 / 30, 1.0 / 144, 0.05, 1.0 / 60, 0.021, 1.0 / 90};
    std::vector<double> starts;
    for (int round = 0; round < 4; ++round) {
        for (double dt : frames) {
            Frame(dt, [&] {
                if (starts.empty() || Now() - starts.back() > 0.1) {
                    source.Play();
                    starts.push_back(Now());
                }
            });
        }
    }
    Frame(0.1);
    ASSERT_GT(starts.size(), 5u);
    for (double t : starts) {
        EXPECT_EQ(FirstSound(SampleAt(t) - 100), SampleAt(t)) << "started at " << t;
    }
    EXPECT_EQ(mixer.renderedFrames(), SampleAt(Now()));
    EXPECT_EQ(static_cast<int64_t>(device.left.size()), SampleAt(Now()));
}

TEST_F(MixerTest, VolumeAndGroupVolumeMultiply) {
    AudioSource& source = Source(std::vector<float>(48000, 0.5f));
    auto group = std::make_shared<engine::AudioMixerGroup>("SE", 0.5f);
    source.SetOutputAudioMixerGroup(group);
    source.SetVolume(0.5f);
    Frame(0.1, [&] { source.Play(); });
    Frame(0.1);
    EXPECT_FLOAT_EQ(device.left.back(), 0.125f);
    Frame(0.1, [&] { group->SetVolume(1.0f); });
    Frame(0.1);  // ramps to the new gain over the frame, without a click
    Frame(0.1);
    EXPECT_FLOAT_EQ(device.left.back(), 0.25f);
    const size_t n = device.left.size();
    EXPECT_LT(std::abs(device.left[n - 4801] - device.left[n - 4800]), 0.001f);
}

TEST_F(MixerTest, PitchChangesHowFastTheClipIsHeard) {
    std::vector<float> ramp(4800);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i + 1) / 4800;
    AudioSource& source = Source(ramp);
    source.SetPitch(2);
    Frame(1.0 / 60, [&] { source.Play(); });
    const int64_t start = SampleAt(Now());
    for (int i = 0; i < 12; ++i) Frame(1.0 / 60);
    // Twice as fast: heard in 2400 samples, every other sample of the clip.
    EXPECT_NEAR(device.left[start + 1000], ramp[2000], 1e-4f);
    EXPECT_NE(device.left[start + 2399], 0);
    EXPECT_EQ(device.left[start + 2401], 0);
}

TEST_F(MixerTest, PauseHoldsThePlaceAndStopOrDisableEndsAtTheirFrame) {
    std::vector<float> ramp(48000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i + 1) / 48000;
    AudioSource& source = Source(ramp);
    Frame(0.1, [&] { source.Play(); });
    Frame(0.1, [&] { source.Pause(); });
    const int64_t pausedAt = SampleAt(Now());
    Frame(0.1);
    Frame(0.1);
    EXPECT_NEAR(device.left[pausedAt - 1], ramp[4799], 1e-4f);
    EXPECT_EQ(FirstSound(pausedAt), -1) << "silent while paused";
    Frame(0.1, [&] { source.UnPause(); });
    const int64_t resumedAt = SampleAt(Now());
    Frame(0.1);
    EXPECT_NEAR(device.left[resumedAt], ramp[4800], 1e-4f) << "goes on where it was held";

    Frame(0.1, [&] { source.Stop(); });
    const int64_t stoppedAt = SampleAt(Now());
    Frame(0.1);
    EXPECT_NE(device.left[stoppedAt - 1], 0);
    EXPECT_EQ(FirstSound(stoppedAt), -1);

    Frame(0.1, [&] { source.Play(); });
    Frame(0.1, [&] { source.SetEnabled(false); });
    const int64_t disabledAt = SampleAt(Now());
    Frame(0.1, [&] {
        source.SetEnabled(true);
        source.Play();
        source.gameObject().SetActive(false);
    });
    Frame(0.1);
    EXPECT_NE(device.left[disabledAt - 1], 0);
    EXPECT_EQ(FirstSound(disabledAt), -1) << "disabled, then an inactive object: silent";
}

TEST_F(MixerTest, SourcesPlayingWhenMixingBeginsStartAtTheFirstSample) {
    AudioSource& source = Source(std::vector<float>(480, 0.5f));
    source.Play();  // before frame 1, as a scene build does
    Recorder late;
    engine::Mixer fromNow(late);
    driver.Step(0.1);
    fromNow.Mix();
    EXPECT_FLOAT_EQ(late.left.at(0), 0.5f);
    EXPECT_EQ(late.left.at(480), 0);
}

TEST_F(MixerTest, LoopingSourcesWrapAndOthersEndWithTheirClip) {
    AudioSource& looped = Source(std::vector<float>(480, 0.25f));
    looped.SetLoop(true);
    AudioSource& once = Source(std::vector<float>(480, 0.5f));
    Frame(0.1, [&] {
        looped.Play();
        once.Play();
    });
    Frame(0.1);
    // Both for 480 samples, then the looping one alone, with no gap at the wrap.
    const size_t start = 4800;
    EXPECT_FLOAT_EQ(device.left[start], 0.75f);
    EXPECT_FLOAT_EQ(device.left[start + 479], 0.75f);
    for (size_t i = start + 480; i < device.left.size(); ++i) {
        ASSERT_FLOAT_EQ(device.left[i], 0.25f) << i;
    }
}

TEST_F(MixerTest, ASoundAskedForByAnEventInsideTheFrameStartsAtThatMoment) {
    // At 75 frames a second a 0.5 s tick falls between frame ends; its sound must still land
    // on the tick's own sample, and a source restarted there stops its old sound there.
    AudioSource& source = Source(std::vector<float>(4800, 0.5f));
    std::vector<double> moments;
    for (int i = 0; i < 150; ++i) {
        Frame(1.0 / 75, [&] {
            const double tick = std::floor(Now() / 0.5) * 0.5;  // the last tick passed
            if (tick > 0 && (moments.empty() || moments.back() < tick)) {
                engine::EventMoment at(tick);
                source.Play();
                moments.push_back(tick);
            }
        });
    }
    Frame(0.2);
    ASSERT_GE(moments.size(), 3u);
    for (double t : moments) {
        EXPECT_EQ(FirstSound(SampleAt(t) - 200), SampleAt(t)) << "tick at " << t;
    }
}
