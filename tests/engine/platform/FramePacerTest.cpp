#include <gtest/gtest.h>

#include "engine/platform/FrameDriver.h"
#include "engine/platform/FramePacer.h"

using engine::FramePacer;

namespace {

constexpr double PERIOD = 1.0 / 60;
constexpr int RATE = 48000;
constexpr int64_t LATENCY = 2400;
constexpr int64_t BUFFER = 480;

FramePacer WithSound() {
    return FramePacer(PERIOD, FramePacer::SoundClock{RATE, LATENCY, BUFFER});
}

// Frames the device still holds after playing `seconds` since the last frame's samples.
int64_t QueuedAfter(double seconds) {
    return LATENCY - static_cast<int64_t>(seconds * RATE);
}

}  // namespace

TEST(FramePacer, WithSoundFramesStepOnePeriodOrTheTimeTheDevicePlayed) {
    struct Case {
        double measured;  // wall clock since the last frame
        double played;    // sound the device played meanwhile
        double delta;
    };
    const Case cases[] = {
        {PERIOD, PERIOD, PERIOD},              // steady
        {PERIOD * 1.3, PERIOD * 1.2, PERIOD},  // jitter: still one period
        {PERIOD * 1.9, 0.03, 0.03},            // a slow frame: what was heard
        {PERIOD * 1.9, PERIOD * 1.4, PERIOD},  // not slow enough to matter
        {0.1, 0.04, 0.1},                      // a stall: the measured time
    };
    for (const Case& c : cases) {
        FramePacer pacer = WithSound();
        pacer.Start(10);
        const std::optional<double> delta =
            pacer.NextDelta(10 + c.measured, false, QueuedAfter(c.played));
        ASSERT_TRUE(delta.has_value());
        EXPECT_NEAR(*delta, c.delta, 1e-12) << "measured " << c.measured << ", played " << c.played;
    }
}

TEST(FramePacer, ADeviceKeptJustAheadIsRefilledOnceItPlayedMoreThanAPeriodAndABuffer) {
    // The game's time kept two 256-frame buffers and a margin ahead of the device, less than
    // a frame, so the device is behind by the time the next frame begins (queued below 0): what
    // it played since the last frame is only known to a buffer, and a display slower than the
    // sound clock drains the margin until a frame steps the time the device played.
    constexpr int64_t buffer = 256;
    constexpr int64_t latency = 2 * buffer + 96;
    struct Case {
        int64_t played;  // frames
        double delta;
    };
    const Case cases[] = {
        {RATE / 60, PERIOD},                                            // steady
        {RATE / 60 + buffer, PERIOD},                                   // a buffer taken early
        {RATE / 60 + buffer + 40, (RATE / 60.0 + buffer + 40) / RATE},  // into the margin
        {RATE / 30, 1.0 / 30},                                          // a frame behind
    };
    for (const Case& c : cases) {
        FramePacer pacer(PERIOD, FramePacer::SoundClock{RATE, latency, buffer});
        pacer.Start(0);
        const std::optional<double> delta = pacer.NextDelta(PERIOD, false, latency - c.played);
        ASSERT_TRUE(delta.has_value());
        EXPECT_NEAR(*delta, c.delta, 1e-12) << "played " << c.played;
    }
}

TEST(FramePacer, WithoutSoundTheWallClockPacesSnappedToTheDisplay) {
    FramePacer pacer(PERIOD, std::nullopt);
    pacer.Start(0);
    EXPECT_EQ(pacer.NextDelta(PERIOD + 0.0015, false, 0), PERIOD) << "within the jitter";
    double now = PERIOD + 0.0015;
    EXPECT_NEAR(*pacer.NextDelta(now + 0.025, false, 0), 0.025, 1e-12);
    now += 0.025;
    EXPECT_EQ(pacer.NextDelta(now - 1, false, 0), 0.0) << "a clock going back steps nothing";
}

TEST(FramePacer, TheFirstFrameAndTheFirstAfterMinimisingAreCapped) {
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound);
        FramePacer pacer = sound ? WithSound() : FramePacer(PERIOD, std::nullopt);
        pacer.Start(0);
        EXPECT_EQ(pacer.NextDelta(5, false, 0), engine::FrameDriver::MAX_FRAME_DELTA)
            << "the scene took seconds to build before the first frame";
        for (double now = 6; now < 60; now += 0.1) {
            EXPECT_FALSE(pacer.NextDelta(now, true, 0).has_value()) << "minimised at " << now;
        }
        EXPECT_EQ(pacer.NextDelta(60, false, 0), engine::FrameDriver::MAX_FRAME_DELTA);
        EXPECT_NEAR(*pacer.NextDelta(60 + PERIOD, false, QueuedAfter(PERIOD)), PERIOD, 1e-12);
    }
}

TEST(FramePacer, WaitsForRoomInTheSoundQueueAndIdlesOnlyWithoutSound) {
    const FramePacer sound = WithSound();
    const int64_t frameSamples = RATE / 60;
    EXPECT_FALSE(sound.MustWaitForSound(LATENCY - frameSamples, PERIOD));
    EXPECT_TRUE(sound.MustWaitForSound(LATENCY - frameSamples + 1, PERIOD));
    EXPECT_EQ(sound.IdleAfter(0.001), 0.0) << "the device's clock paces instead";

    const FramePacer silent(PERIOD, std::nullopt);
    EXPECT_FALSE(silent.MustWaitForSound(1 << 30, PERIOD));
    EXPECT_NEAR(silent.IdleAfter(0.001), PERIOD - 0.001, 1e-12);
    EXPECT_EQ(silent.IdleAfter(PERIOD * 0.6), 0.0) << "the swap already waited";
}
