#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/tween/Tweens.h"

namespace {

struct Owner : engine::Component {};

uint64_t Frame() {
    return engine::Time::frameCount();
}

// Everything that counts game time shares the clock's tolerance: durations written in single
// precision sit a little off the sums of 1/60 s frames (0.2f is 3e-9 above twelve of them),
// and a timer must not end a frame after a tween, a wait or a sound of the same length.
TEST(FrameTolerance, ATimerATweenAWaitAndASoundOfOneDurationEndInOneFrame) {
    struct Case {
        double seconds;
        int frames;  // at 1/60 s per frame
    };
    const Case cases[] = {
        {0.2f, 12},     {0.3f, 18},     {0.4f, 24},        {0.6f, 36},
        {0.9f, 54},     {1.0f / 3, 20}, {0.9, 54},         {0.53333336f, 32},
        {1.0f / 60, 1}, {2.5f, 150},    {1.0 / 60 * 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::HeadlessApp app;
        engine::GameObject& object = engine::GameObject::Create("Clock");
        auto& owner = object.AddComponent<Owner>();
        auto& source = object.AddComponent<engine::AudioSource>();
        source.SetClip(std::make_shared<engine::AudioClip>("clip", c.seconds));
        app.Step();  // start in the middle of a run, not at time 0
        const uint64_t start = Frame();

        uint64_t timerAt = 0, tweenAt = 0, waitAt = 0, soundAt = 0;
        owner.Invoke([&] { timerAt = Frame(); }, c.seconds);
        float value = 0;
        engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, c.seconds)
            .OnComplete([&] { tweenAt = Frame(); });
        bool waiting = false;
        owner.StartRoutine([&]() -> engine::Wait {
            if (!waiting) {
                waiting = true;
                return engine::Wait::Seconds(c.seconds);
            }
            waitAt = Frame();
            return engine::Wait::Done();
        });
        source.Play();

        for (int i = 0; i < c.frames + 3; ++i) {
            app.Step();
            if (!soundAt && !source.isPlaying()) soundAt = Frame();
        }
        const uint64_t expected = start + static_cast<uint64_t>(c.frames);
        EXPECT_EQ(timerAt, expected);
        EXPECT_EQ(tweenAt, expected);
        EXPECT_EQ(waitAt, expected);
        EXPECT_EQ(soundAt, expected);
    }
}

}  // namespace
