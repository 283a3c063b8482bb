/*
 * Checks in which frame time-based streams deliver, and in what order, by stepping a runtime with
 * fixed deltas and recording the frame count as items arrive. Subscriptions are made either
 * between steps or from a hook inside a chosen frame, which decides where the waiting starts. The
 * runtime's pending timer count then shows whether a stream still holds a place in the schedule.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RxTestSupport.h"
#include "engine/rx/Sources.h"
#include "engine/rx/Subject.h"

using engine::Observable;
using engine::Subscription;
using rxtest::FRAME;

namespace {

using Frames = std::vector<uint64_t>;

class Sources : public rxtest::FrameTest {};

}  // namespace

TEST(TimerSources, FireAfterTheDeltasOfTheFramesAfterTheirStart) {
    struct Case {
        const char* what;
        std::function<Observable<>(double)> source;
        double dt;
        double seconds;
        Frames fired;  // frames after the one the subscription was made in
        size_t pendingAfter;
    };
    // An interval counts on from the time an item was due, not from the frame that delivered it:
    // 0.25 s at dt 0.1 is due at 0.25, 0.5, 0.75 and 1.0 s, hence frames 3, 5, 8 and 10 rather
    // than 3, 6, 9 and 12.
    const Case cases[] = {
        {"timer", engine::Timer, FRAME, 0.9, {54}, 0},
        {"timer", engine::Timer, 0.25, 0.5, {2}, 0},
        {"timer", engine::Timer, 0.1, 0.25, {3}, 0},
        {"interval", engine::Interval, 0.25, 0.5, {2, 4, 6, 8}, 1},
        {"interval", engine::Interval, FRAME, 0.9, {54, 108, 162}, 1},
        {"interval", engine::Interval, 0.1, 0.25, {3, 5, 8, 10}, 1},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        engine::InputQueue input;
        engine::FrameDriver driver(runtime, input);
        const uint64_t start = 3;
        Frames fired;
        Subscription sub;
        // Subscribes during the Updates of frame 3, whose own delta must not count: with dt 0.25,
        // a 0.5 s timer fires in frame 5, not 4.
        rxtest::AddHook([&] {
            if (runtime.clock().frameCount() != start) return;
            sub = c.source(c.seconds).Subscribe(
                [&] { fired.push_back(runtime.clock().frameCount() - start); });
        });
        // The loop runs one frame past the last expected item, so one that came again too soon
        // would show.
        const uint64_t last = start + c.fired.back();
        while (runtime.clock().frameCount() < last + 1) driver.Step(c.dt);

        EXPECT_EQ(fired, c.fired) << c.what << " dt " << c.dt << " seconds " << c.seconds;
        EXPECT_EQ(runtime.timers().pendingCount(), c.pendingAfter) << c.what;
        sub.Dispose();
        EXPECT_EQ(runtime.timers().pendingCount(), 0u) << c.what;
    }
}

TEST_F(Sources, IntervalEndedFromItsOwnItemStops) {
    int fired = 0;
    // Declared ahead of the assignment because the handler captures it by reference. The 60 frames
    // last about 1 s, room for far more than two items.
    Subscription sub;
    sub = engine::Interval(0.1).Subscribe([&] {
        if (++fired == 2) sub.Dispose();
    });
    Steps(60);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(runtime.timers().pendingCount(), 0u);
}

TEST_F(Sources, PerFrameStreamRunsAfterTheUpdatesInSubscriptionOrder) {
    std::vector<std::string> log;
    rxtest::AddHook([&] { log.push_back("update 1"); });
    rxtest::AddHook([&] { log.push_back("update 2"); });
    Subscription b = engine::EveryUpdate().Subscribe([&] { log.push_back("every b"); });
    Subscription a = engine::EveryUpdate().Subscribe([&] { log.push_back("every a"); });
    // Due in the very first step, but still logged after the per-frame items; being one-shot, it
    // is missing from the second step.
    Subscription timer = engine::Timer(FRAME).Subscribe([&] { log.push_back("timer"); });

    Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"update 1", "update 2", "every b", "every a", "timer"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"update 1", "update 2", "every b", "every a"}));
}

TEST_F(Sources, EveryValueChangedReportsAtSubscribeThenOnlyChanges) {
    int value = 5;
    int reads = 0;
    const std::vector<int> setInFrame = {5, 6, 6, 5, 7, 7};  // by Updates of frames 1, 2, …
    // Frame 1 reads index 0, so the test may step no more frames than the list has entries.
    rxtest::AddHook([&] { value = setInFrame[Frame() - 1]; });
    std::vector<std::pair<uint64_t, int>> reports;
    Subscription sub = engine::EveryValueChanged([&] {
                           ++reads;
                           return value;
                       }).Subscribe([&](int v) { reports.emplace_back(Frame(), v); });
    EXPECT_EQ(reports, (std::vector<std::pair<uint64_t, int>>{{0, 5}}));

    Steps(static_cast<int>(setInFrame.size()));

    // Reported in the frame whose Update changed it: the watch runs after the Updates.
    EXPECT_EQ(reports, (std::vector<std::pair<uint64_t, int>>{{0, 5}, {2, 6}, {4, 5}, {5, 7}}));
    // One read at subscribe and one per frame, changed or not: 1 + 6.
    EXPECT_EQ(reads, 1 + static_cast<int>(setInFrame.size()));
}

TEST(TimerSources, SubscriptionsMayOutliveTheirRuntime) {
    engine::Subject<> processWide;  // like a static stream: outlives every runtime
    int heard = 0;
    Subscription timer;
    Subscription interval;
    Subscription perFrame;
    Subscription delayed;
    {
        engine::Runtime runtime;
        timer = engine::Timer(1).Subscribe([&] { ++heard; });
        interval = engine::Interval(1).Subscribe([&] { ++heard; });
        perFrame = engine::EveryUpdate().Subscribe([&] { ++heard; });
        delayed = processWide.AsObservable().Delay(1).Subscribe([&] { ++heard; });
        processWide.OnNext();  // leaves a delayed item pending
    }
    processWide.OnNext();  // the delay has no runtime to schedule on any more
    timer.Dispose();
    interval.Dispose();
    perFrame.Dispose();
    delayed.Dispose();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(processWide.observerCount(), 0u);
}
