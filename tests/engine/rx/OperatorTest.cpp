/*
 * Tests the stream operators Where, First and Delay, alone and chained, by feeding a Subject and
 * recording what comes out. Besides the items themselves, the tests check what is left behind: a
 * finished or disposed chain must have no observer on its source and no pending timer. Several
 * callbacks publish again or dispose their own subscription while an item is being delivered,
 * since that is where an operator's state is most easily upset. Delay needs a running Runtime, so
 * its tests step frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RxTestSupport.h"
#include "engine/rx/Sources.h"
#include "engine/rx/Subject.h"

using engine::Observable;
using engine::Subject;
using engine::Subscription;
using rxtest::FRAME;

namespace {

using Ints = std::vector<int>;

// Subscribes before publishing, as a Subject's items reach only those already listening. The
// source must be the one the stream was built from. The subscription ends on return, so nothing
// writes to the local vector afterwards.
Ints Collect(const Observable<int>& stream, Subject<int>& source, const Ints& published) {
    Ints got;
    Subscription sub = stream.Subscribe([&](int v) { got.push_back(v); });
    for (int v : published) source.OnNext(v);
    return got;
}

class OperatorFrames : public rxtest::FrameTest {};

}  // namespace

TEST(Operators, WhereFilters) {
    struct Case {
        const char* what;
        std::function<Observable<int>(Observable<int>)> chain;
        Ints expected;
    };
    const Case cases[] = {
        {"even", [](auto s) { return s.Where([](int v) { return v % 2 == 0; }); }, {2, 4, 6}},
        {"none", [](auto s) { return s.Where([](int) { return false; }); }, {}},
        {"chained",
         [](auto s) {
             // The first filter leaves 3 to 6 and the second then drops 6.
             return s.Where([](int v) { return v > 2; }).Where([](int v) { return v < 6; });
         },
         {3, 4, 5}},
    };
    for (const Case& c : cases) {
        Subject<int> source;
        EXPECT_EQ(Collect(c.chain(source.AsObservable()), source, {1, 2, 3, 4, 5, 6}), c.expected)
            << c.what;
    }
}

TEST(Operators, WhereAsksItsConditionAtEachItem) {
    Subject<int> source;
    bool open = false;
    Ints got;
    Subscription sub = source.AsObservable()
                           .Where([&] { return open; })  // a condition on state, not payload
                           .Subscribe([&](int v) {
                               // Closes the gate from inside the delivery, so 3 is refused
                               // although 2 has just passed. Item 1 came before the gate was
                               // opened; a condition evaluated once at subscription would have
                               // refused all three.
                               got.push_back(v);
                               open = false;
                           });
    source.OnNext(1);
    open = true;
    source.OnNext(2);
    source.OnNext(3);
    EXPECT_EQ(got, Ints{2});
}

// In the last row First takes 1 and the filter behind it drops it, so nothing is received, yet the
// source must still lose its observer.
TEST(Operators, FirstPassesOneItemAndEndsItsUpstream) {
    struct Case {
        const char* what;
        std::function<Observable<int>(Observable<int>)> chain;
        Ints expected;
    };
    const Case cases[] = {
        {"first", [](auto s) { return s.First(); }, {1}},
        {"first match", [](auto s) { return s.Where([](int v) { return v > 2; }).First(); }, {3}},
        {"filter after first",
         [](auto s) { return s.First().Where([](int v) { return v > 2; }); },
         {}},
    };
    for (const Case& c : cases) {
        Subject<int> source;
        Ints got;
        Subscription sub = c.chain(source.AsObservable()).Subscribe([&](int v) {
            got.push_back(v);
            // For the first match this publishes 103 while 3 is being delivered; 103 satisfies the
            // filter too, so First has to be closed before it calls its subscriber.
            source.OnNext(100 + v);  // re-entrant: must not pass a second item
        });
        for (int v : {1, 2, 3, 4}) source.OnNext(v);
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(source.observerCount(), 0u) << c.what;  // ended even if filtered later
    }
}

// The subscriber ending its own subscription frees First's state while the item is still
// being delivered; the callback must go on running safely (the sanitizer build checks).
TEST(Operators, FirstsSubscriberMayEndItsSubscriptionWhileItRuns) {
    Subject<int> source;
    Ints got;
    Subscription sub;
    const std::string tag = "kept alive by the closure";
    sub = source.AsObservable().First().Subscribe([&, tag](int v) {
        // Disposing comes first so that the captured tag is read after the subscription has ended;
        // the result, 1 plus its 25 characters, is right only if the closure still exists.
        sub.Dispose();
        got.push_back(v + static_cast<int>(tag.size()));
    });
    source.OnNext(1);
    source.OnNext(2);
    EXPECT_EQ(got, Ints{1 + static_cast<int>(tag.size())});
    EXPECT_EQ(source.observerCount(), 0u);
}

// The watched value is emitted during Subscribe itself, before First can have received the
// upstream subscription to end, so the ending has to be made up for afterwards.
TEST_F(OperatorFrames, FirstOfASourceThatEmitsWhileSubscribingEndsIt) {
    int value = 7;
    int reads = 0;
    Ints got;
    Subscription sub = engine::EveryValueChanged([&] {
                           ++reads;
                           return value;
                       })
                           .First()
                           .Subscribe([&](int v) { got.push_back(v); });
    // A watch still running would read this change in the next frames, raising reads above 1.
    value = 8;
    Steps(3);
    EXPECT_EQ(got, Ints{7});
    EXPECT_EQ(reads, 1);  // the per-frame watch was ended, not just muted
}

TEST(Operators, DelayRedeliversEachItemAfterItsGameTime) {
    struct Case {
        double dt;
        double seconds;
        int frames;  // after the frame the item was published in
    };
    // A delay ends on the first frame that reaches it: with steps of 0.1, 0.25 is passed only at
    // 0.3, hence 3 frames. A delay of zero still waits for the next frame.
    const Case cases[] = {
        {FRAME, 0.9, 54}, {0.25, 0.5, 2}, {0.1, 0.25, 3}, {1.0 / 30, 1.8, 54}, {FRAME, 0.0, 1},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        engine::InputQueue input;
        engine::FrameDriver driver(runtime, input);
        Subject<int> source;
        std::vector<std::pair<int, uint64_t>> got;
        Subscription sub = source.AsObservable().Delay(c.seconds).Subscribe(
            [&](int v) { got.emplace_back(v, runtime.clock().frameCount()); });
        uint64_t published = 0;
        rxtest::AddHook([&] {
            // Publishes from within frame 3, so the delay is counted from the middle of a running
            // frame; with 3 frames to wait, both items are due in frame 6, in the order published.
            if (runtime.clock().frameCount() != 3) return;
            published = runtime.clock().frameCount();
            source.OnNext(41);
            source.OnNext(42);
        });
        // Runs on past the due frame, so that a repeated delivery would show as well.
        for (int i = 0; i < c.frames + 10; ++i) driver.Step(c.dt);

        const uint64_t due = published + static_cast<uint64_t>(c.frames);
        EXPECT_EQ(got, (std::vector<std::pair<int, uint64_t>>{{41, due}, {42, due}}))
            << "dt " << c.dt << " delay " << c.seconds;
    }
}

TEST_F(OperatorFrames, DisposingADelayDropsItsPendingItems) {
    Subject<> source;
    int got = 0;
    Subscription sub = source.AsObservable().Delay(0.5).Subscribe([&] { ++got; });
    source.OnNext();
    Step();
    source.OnNext();
    // Each delayed item holds a timer of its own, so disposing has two to cancel.
    EXPECT_EQ(runtime.timers().pendingCount(), 2u);

    sub.Dispose();
    EXPECT_EQ(runtime.timers().pendingCount(), 0u);
    EXPECT_EQ(source.observerCount(), 0u);
    Steps(60);
    EXPECT_EQ(got, 0);
}

TEST_F(OperatorFrames, ADelayMayBeEndedFromOneOfItsItems) {
    Subject<int> source;
    Ints got;
    Subscription sub;
    sub = source.AsObservable().Delay(0.1).Subscribe([&](int v) {
        got.push_back(v);
        // Item 2 is already due when this runs, so the disposal has to stop it within the same
        // timer step, not just cancel later ones.
        sub.Dispose();
    });
    source.OnNext(1);
    source.OnNext(2);  // due in the same timer step as the first
    Steps(20);
    EXPECT_EQ(got, Ints{1});
    EXPECT_EQ(runtime.timers().pendingCount(), 0u);
}
