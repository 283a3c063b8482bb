/*
 * Steps a runtime with chosen frame deltas and checks on which frame things happen: the clock,
 * delayed calls, timers and routines that wait. Time advances by the deltas handed to StepFrame,
 * so the expected frame numbers can be worked out by hand. A test builds its own runtime, because
 * the frame count starts from 0 with it. The last test uses no frames and checks seeding and
 * ranges of the random numbers.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using coretest::StepFrame;
using engine::GameObject;
using engine::Wait;

namespace {

// Has no behaviour; it only gives Invoke and StartRoutine a component to belong to.
struct Empty : engine::Component {};

/// Steps frames until fired() or a limit, returning how many frames after `start` it took.
template <class Fired>
int FramesUntil(engine::Runtime& runtime, double dt, Fired fired, int limit = 10000) {
    // Counting starts at 1, so a call that fires in the very next frame gives 1. The -1 for
    // running out of frames matches no expected count, so a call that never fires fails the test
    // instead of looping forever.
    for (int n = 1; n <= limit; ++n) {
        StepFrame(runtime, dt);
        if (fired()) return n;
    }
    return -1;
}

}  // namespace

TEST(Timing, FrameClockSumsDeltas) {
    engine::Runtime runtime;
    EXPECT_EQ(engine::Time::frameCount(), 0u);
    StepFrame(runtime, 0.25);
    StepFrame(runtime, 0.5);
    EXPECT_EQ(engine::Time::frameCount(), 2u);
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.75);
    EXPECT_DOUBLE_EQ(engine::Time::deltaTime(), 0.5);
}

TEST(Timing, DelayedCallsFireAfterTheirDeltasHaveSummed) {
    struct Case {
        double dt;
        double delay;
        int frames;
    };
    // The expected count is the first n for which n * dt reaches the delay: 0.25 at 0.1 gives 2.5,
    // so 3 frames, and 0.9 at 1/60 gives 54. Sums of such rounded deltas can land a hair below the
    // delay, and that must not cost an extra frame. A delay of 0 still waits for the next frame.
    const Case cases[] = {
        {1.0 / 60, 0.9, 54}, {1.0 / 60, 0.3, 18}, {0.25, 0.5, 2},          {0.1, 0.25, 3},
        {1.0 / 30, 1.8, 54}, {0.5, 0.0, 1},       {1.0 / 60, 1.0 / 60, 1},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        Empty& owner = GameObject::Create("O").AddComponent<Empty>();
        StepFrame(runtime, c.dt);  // start in the middle of a run, not at time 0
        bool fired = false;
        owner.Invoke([&] { fired = true; }, c.delay);
        EXPECT_EQ(FramesUntil(runtime, c.dt, [&] { return fired; }), c.frames)
            << "dt " << c.dt << " delay " << c.delay;
    }
}

TEST(Timing, TimersFireInDueOrderAndRepeatingOnesCatchUp) {
    engine::Runtime runtime;
    std::vector<std::string> order;
    auto& timers = runtime.timers();
    timers.Schedule(0.3, [&] { order.push_back("0.3"); });
    timers.Schedule(0.1, [&] { order.push_back("0.1a"); });
    timers.Schedule(0.1, [&] { order.push_back("0.1b"); });
    // Within the 0.35 frame this is due at 0.1, 0.2 and 0.3. Equal due times go by order of
    // scheduling, so it follows 0.1a and 0.1b at 0.1, and follows the one-shot "0.3" at 0.3.
    const engine::TimerId every = timers.ScheduleRepeating(0.1, [&] { order.push_back("every"); });
    StepFrame(runtime, 0.35);  // one long frame
    EXPECT_EQ(order, (std::vector<std::string>{"0.1a", "0.1b", "every", "every", "0.3", "every"}));
    timers.Cancel(every);
    order.clear();
    // Ten periods long, so a repeating timer that survived Cancel, or a one-shot that was kept,
    // would show.
    StepFrame(runtime, 1.0);
    EXPECT_TRUE(order.empty());
}

TEST(Timing, TimerCancellingItselfOrScheduledFromACallback) {
    engine::Runtime runtime;
    auto& timers = runtime.timers();
    int repeats = 0;
    int chained = 0;
    engine::TimerId self = 0;
    // The id is known only once ScheduleRepeating returns, so the callback captures self by
    // reference and reads it when it runs.
    self = timers.ScheduleRepeating(0.1, [&] {
        if (++repeats == 2) timers.Cancel(self);
    });
    timers.Schedule(0.1, [&] { timers.Schedule(0, [&] { ++chained; }); });
    StepFrame(runtime, 0.1);
    EXPECT_EQ(chained, 0) << "a timer made in a callback waits for the next frame";
    // With the step above this makes six periods, so a count of 2 shows that the cancel from
    // inside the callback held.
    for (int i = 0; i < 5; ++i) StepFrame(runtime, 0.1);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST(Timing, RoutineWaits) {
    engine::Runtime runtime;
    Empty& owner = GameObject::Create("O").AddComponent<Empty>();
    std::vector<uint64_t> frames;
    bool gate = false;
    int step = 0;
    owner.StartRoutine([&]() -> Wait {
        frames.push_back(engine::Time::frameCount());
        switch (step++) {
            case 0:
                return Wait::NextFrame();
            case 1:
                return Wait::Seconds(0.5);
            case 2:
                return Wait::Until([&] { return gate; });
            default:
                return Wait::Done();
        }
    });
    for (int i = 0; i < 60; ++i) StepFrame(runtime, 0.1);
    // The first step runs inside StartRoutine, before any frame, hence 0. NextFrame gives 1, and
    // 0.5 s at 0.1 per frame gives 6. After that the closed gate holds the routine for the rest of
    // the 60 frames.
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 6}));
    gate = true;
    StepFrame(runtime, 0.1);
    EXPECT_EQ(frames.back(), 61u);
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST(Timing, RoutineStoppedFromItsOwnStepAndOneStepPerFrame) {
    engine::Runtime runtime;
    Empty& owner = GameObject::Create("O").AddComponent<Empty>();
    int steps = 0;
    engine::RoutineId id = 0;
    id = owner.StartRoutine([&] {
        // The third step stops the routine and then still returns a wait; the stop has to win over
        // that returned value.
        if (++steps == 3) owner.StopRoutine(id);
        return Wait::Seconds(0);  // still only once per frame
    });
    for (int i = 0; i < 5; ++i) StepFrame(runtime);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(runtime.routines().IsRunning(id));
}

TEST(Timing, RandomIsRepeatableForASeedAndStaysInRange) {
    engine::Runtime runtime;
    engine::Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(engine::Random::Range(-1.0f, 1.0f));
    engine::Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(engine::Random::Range(-1.0f, 1.0f), first[i]);
    for (float f : first) {
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // The integer range leaves out its upper bound, so only 0, 1 and 2 can come up. The product
    // below is above zero only if each of them was drawn at least once.
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        const int v = engine::Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
    // An empty range gives back its lower bound.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}
