#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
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

/// A device that takes its samples itself, as an audio callback does; left channel only.
class Puller : public engine::AudioDevice {
  public:
    int sampleRate() const override { return AudioClip::SAMPLE_RATE; }
    bool pulls() const override { return true; }
    void Submit(std::span<const float>) override { ADD_FAILURE() << "a pulling device is pushed"; }
    void Connect(engine::Mixer* mixer) override { connected = mixer; }
    /// Takes `frames` now, as one call of the device would.
    void Take(size_t frames) {
        chunk.resize(frames * 2);
        connected->Pull(chunk);
        for (size_t i = 0; i < chunk.size(); i += 2) left.push_back(chunk[i]);
    }
    engine::Mixer* connected = nullptr;
    std::vector<float> chunk;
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
    int64_t FirstSound(int64_t from) const { return FirstSoundIn(device.left, from); }
    static int64_t FirstSoundIn(const std::vector<float>& left, int64_t from) {
        for (size_t i = static_cast<size_t>(from); i < left.size(); ++i) {
            if (left[i] != 0) return static_cast<int64_t>(i);
        }
        return -1;
    }
    /// A frame of 1/75 s, so the 0.5 s ticks fall between frame ends: each tick restarts
    /// `restarted` at its own moment and changes the volume of `held`.
    void TickFrame(AudioSource& restarted, AudioSource& held, std::vector<double>& ticks) {
        Frame(1.0 / 75, [&] {
            const double tick = std::floor(Now() / 0.5) * 0.5;  // the last tick passed
            if (tick > 0 && (ticks.empty() || ticks.back() < tick)) {
                engine::EventMoment at(tick);
                restarted.Play();
                held.SetVolume(held.volume() == 1.0f ? 0.5f : 1.0f);
                ticks.push_back(tick);
            }
        });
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

TEST_F(MixerTest, APullingDeviceHearsThePushedStreamSampleForSampleWhateverItsChunks) {
    // Requests made between two of the device's pulls, at ticks inside frames, land on their
    // exact sample: the stream does not depend on when or how much the device takes.
    AudioSource& restarted = Source(std::vector<float>(4800, 0.25f));
    std::vector<float> ramp(96000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 480) / 960;
    AudioSource& held = Source(ramp);
    held.SetLoop(true);
    held.Play();
    Puller puller;
    engine::Mixer pulling(puller);
    ASSERT_EQ(puller.connected, &pulling);
    const size_t chunks[] = {256, 100, 333, 1, 512, 64};
    size_t next = 0;
    std::vector<double> ticks;
    size_t heldTicks = 0;
    for (int i = 0; i < 200; ++i) {
        if (i == 100) {
            held.Stop();  // the second half's onsets are heard alone
            heldTicks = ticks.size();
        }
        TickFrame(restarted, held, ticks);
        pulling.Mix();
        // As far as the game is ahead, in the device's own sizes; never past it.
        while (pulling.pendingFrames() >= static_cast<int64_t>(chunks[next % 6])) {
            puller.Take(chunks[next++ % 6]);
        }
    }
    puller.Take(static_cast<size_t>(pulling.pendingFrames()));
    EXPECT_EQ(pulling.pendingFrames(), 0);
    ASSERT_EQ(puller.left.size(), device.left.size());
    for (size_t i = 0; i < device.left.size(); ++i) {
        ASSERT_EQ(puller.left[i], device.left[i]) << "sample " << i;
    }
    ASSERT_GE(ticks.size(), heldTicks + 2);
    for (size_t i = heldTicks; i < ticks.size(); ++i) {
        EXPECT_EQ(FirstSoundIn(puller.left, SampleAt(ticks[i]) - 200), SampleAt(ticks[i]))
            << "tick at " << ticks[i];
    }
}

TEST_F(MixerTest, ADevicePullingPastTheGameHearsItsStateGoOnAndLateSoundsBeginAtOnce) {
    // Every sample tells where each sound is: three ramps, the held one, the tick's, the tap's
    // (their sums exact in float), so a sound begun twice or skipping shows.
    std::vector<float> ramp(20000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i + 1) / 32768;
    AudioSource& held = Source(ramp);
    AudioSource& tapped = Source(ramp);
    AudioSource& ticked = Source(ramp);
    held.Play();
    Puller puller;
    engine::Mixer pulling(puller);
    driver.Step(0.01);
    pulling.Mix();     // [0, 480)
    puller.Take(720);  // 240 past the game
    EXPECT_EQ(pulling.pendingFrames(), -240);
    driver.Step(0.01);  // [480, 960)
    {
        engine::EventMoment at(0.0125);  // sample 600, made already
        ticked.Play();
    }
    tapped.Play();  // at the frame's time, 960
    pulling.Mix();
    puller.Take(480);  // to 1200: the tap is heard from the newest state
    driver.Step(0.01);
    pulling.Mix();  // [960, 1440): begins the tap on its first sample, heard already
    puller.Take(240);
    driver.Step(0.01);
    pulling.Mix();  // the tick stays 120 samples behind the game's place for it
    puller.Take(700);
    ASSERT_EQ(puller.left.size(), 2140u);
    for (size_t i = 0; i < puller.left.size(); ++i) {
        const float expected =
            ramp[i] + (i >= 720 ? ramp[i - 720] : 0.0f) + (i >= 960 ? ramp[i - 960] : 0.0f);
        ASSERT_EQ(puller.left[i], expected) << "sample " << i;
    }
    EXPECT_EQ(pulling.lateFrames(), 120) << "the tick, from 600 to 720";
    EXPECT_EQ(pulling.starvedFrames(), 0);
}

TEST_F(MixerTest, AGainChangeHandedOverLateRampsOnFromWhereTheDeviceIs) {
    AudioSource& source = Source(std::vector<float>(48000, 0.5f));
    source.Play();
    Puller puller;
    engine::Mixer pulling(puller);
    driver.Step(0.01);
    pulling.Mix();
    puller.Take(480);
    driver.Step(0.01);
    source.SetVolume(0.5f);  // from 960 on, ramped over the next window
    pulling.Mix();
    puller.Take(720);
    driver.Step(0.01);
    pulling.Mix();
    puller.Take(480);
    ASSERT_EQ(puller.left.size(), 1680u);
    EXPECT_EQ(puller.left[1199], 0.5f) << "the device held the gain the game had reached";
    EXPECT_EQ(puller.left[1440], 0.25f) << "and reached the new one by the window's end";
    for (size_t i = 1; i < puller.left.size(); ++i) {
        ASSERT_LE(std::abs(puller.left[i] - puller.left[i - 1]), 0.25f / 240 + 1e-6f) << i;
    }
}

TEST_F(MixerTest, ADevicePullingFarPastTheGameGetsSilenceAndTheSoundFollowsIt) {
    AudioSource& source = Source(std::vector<float>(48000, 0.5f));
    std::vector<float> ramp(4800);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i + 1) / 32768;
    AudioSource& ticked = Source(ramp);
    Puller puller;
    const auto ahead = static_cast<size_t>(std::llround(engine::Mixer::MAX_AHEAD * 48000));
    {
        engine::Mixer pulling(puller);
        driver.Step(0.01);
        source.Play();
        pulling.Mix();  // 480 frames before the sound
        driver.Step(0.01);
        pulling.Mix();  // 480 frames of it, and on
        puller.Take(960 + ahead + 100);
        EXPECT_EQ(pulling.starvedFrames(), 100);
        driver.Step(0.01);
        {
            engine::EventMoment at(0.025);  // in a window the device went past entirely
            ticked.Play();
        }
        pulling.Mix();
        puller.Take(480);
        EXPECT_EQ(pulling.starvedFrames(), 100) << "a full buffer is no gap";
        EXPECT_EQ(pulling.lateFrames(), static_cast<int64_t>(960 + ahead - 1200));
    }
    EXPECT_EQ(puller.connected, nullptr) << "disconnected before the mixer went";
    // The device's stream waited out the gap; the tick begins right after it.
    const size_t resumed = 1060 + ahead;
    ASSERT_EQ(puller.left.size(), resumed + 480);
    for (size_t i = 480; i < puller.left.size(); ++i) {
        const bool gap = i >= resumed - 100 && i < resumed;
        const float expected = gap ? 0.0f : 0.5f + (i >= resumed ? ramp[i - resumed] : 0.0f);
        ASSERT_EQ(puller.left[i], expected) << i;
    }
}

TEST_F(MixerTest, AnotherThreadPullingWhileTheGameMixesHearsTheSameStream) {
    AudioSource& restarted = Source(std::vector<float>(4800, 0.25f));
    AudioSource& held = Source(std::vector<float>(480000, 0.125f));
    held.Play();
    Puller puller;
    engine::Mixer pulling(puller);
    std::atomic<bool> done{false};
    std::thread callback([&] {
        // Takes a buffer whenever the game is a buffer ahead, like a callback kept fed.
        while (!done.load() || pulling.pendingFrames() > 0) {
            const int64_t pending = pulling.pendingFrames();
            if (pending >= 256) {
                puller.Take(256);
            } else if (done.load() && pending > 0) {
                puller.Take(static_cast<size_t>(pending));
            } else {
                std::this_thread::yield();
            }
        }
    });
    std::vector<double> ticks;
    for (int i = 0; i < 400; ++i) {
        // The pacer's wait: never more than a few frames ahead of the device.
        while (pulling.pendingFrames() > 4 * 640) std::this_thread::yield();
        TickFrame(restarted, held, ticks);
        pulling.Mix();
    }
    done.store(true);
    callback.join();
    ASSERT_GE(ticks.size(), 8u);
    EXPECT_EQ(puller.left, device.left);
}

TEST_F(MixerTest, AThreadPullingAheadOfTheGameHearsAHeldSoundGoOnWithoutAJump) {
    // The device runs up to 1000 frames past the game's time, the game up to 600 ahead of the
    // device, each at its own pace: whichever is ahead, a looping ramp is heard sample for
    // sample.
    std::vector<float> ramp(480);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i + 1) / 32768;
    AudioSource& held = Source(ramp);
    held.SetLoop(true);
    held.Play();
    Puller puller;
    engine::Mixer pulling(puller);
    std::atomic<bool> done{false};
    std::thread callback([&] {
        while (!done.load()) {
            if (pulling.pendingFrames() > -1000) {
                puller.Take(256);
            } else {
                std::this_thread::yield();
            }
        }
    });
    int64_t furthestBehind = 0;
    for (int i = 0; i < 400; ++i) {
        while (pulling.pendingFrames() > 600) std::this_thread::yield();
        furthestBehind = std::min(furthestBehind, pulling.pendingFrames());
        Frame(1.0 / 75);
        pulling.Mix();
    }
    done.store(true);
    callback.join();
    EXPECT_LT(furthestBehind, 0) << "the device never ran past the game";
    ASSERT_GE(puller.left.size(), 398u * 640) << "the game ends at most 1240 frames ahead";
    for (size_t i = 0; i < puller.left.size(); ++i) {
        ASSERT_EQ(puller.left[i], ramp[i % 480]) << "sample " << i;
    }
    EXPECT_EQ(pulling.starvedFrames(), 0);
}
