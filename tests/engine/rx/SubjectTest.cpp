/*
 * Pins down what a Subject promises while its subscriber list changes: who gets an item, in what
 * order, and when a callback and its captures are released. Most tests log deliveries as short
 * strings and compare the whole log, so a wrong order fails just as a missing item does. Handlers
 * dispose, subscribe, publish and even destroy the subject from inside a delivery, since that is
 * where the list is being walked and changed at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Subject.h"

using engine::Subject;
using engine::Subscription;

namespace {

using Log = std::vector<std::string>;

}  // namespace

TEST(Subject, DeliversToEverySubscriberInSubscriptionOrder) {
    Subject<int> subject;
    Log log;
    // Named against the order of subscription, so the log shows that position in the list decides
    // and nothing else.
    Subscription second = subject.AsObservable().Subscribe(
        [&](int v) { log.push_back("second " + std::to_string(v)); });
    Subscription first = subject.AsObservable().Subscribe(
        [&](const int& v) { log.push_back("first " + std::to_string(v)); });
    // A handler may ignore the payload.
    Subscription bare = subject.AsObservable().Subscribe([&] { log.push_back("bare"); });

    subject.OnNext(1);
    subject.OnNext(2);

    EXPECT_EQ(log, (Log{"second 1", "first 1", "bare", "second 2", "first 2", "bare"}));
    EXPECT_EQ(subject.observerCount(), 3u);
}

TEST(Subject, ReentrantItemReachesEveryoneBeforeTheOuterDeliveryGoesOn) {
    Subject<int> subject;
    std::string state = "before";
    Log log;
    // Builds a handler that logs the item with the state at the time of delivery. The name is
    // captured by value because the parameter is gone once note returns; log and state stay
    // references to the test's locals.
    auto note = [&](const char* who) {
        return
            [&, who](int v) { log.push_back(std::string(who) + std::to_string(v) + " " + state); };
    };
    Subscription a = subject.AsObservable().Subscribe(note("A"));
    Subscription b = subject.AsObservable().Subscribe([&](int v) {
        note("B")(v);
        if (v == 1) {
            state = "after";  // set the state first, publish second
            // The nested call runs to its end before returning, so C gets item 2 ahead of item 1.
            // C1 therefore already logs "after", which is why the state has to be set before
            // publishing.
            subject.OnNext(2);
        }
    });
    Subscription c = subject.AsObservable().Subscribe(note("C"));

    subject.OnNext(1);

    EXPECT_EQ(log, (Log{"A1 before", "B1 before", "A2 after", "B2 after", "C2 after", "C1 after"}));
}

TEST(Subject, DeliveryWalksTheSubscribersPresentAtPublish) {
    // Subscriber B acts during the delivery of item 1; then item 2 is published.
    struct Case {
        const char* what;
        std::function<void(std::map<std::string, Subscription>&,
                           const std::function<void(const std::string&)>& add, Subject<int>&)>
            act;
        Log expected;
    };
    // Each expected log covers both items. In the case that publishes 9, D is added during item 1
    // and so gets D9, but when the outer delivery goes on it ends with C1 and there is no D1.
    const Case cases[] = {
        {"disposing a later subscriber skips it at once",
         [](auto& subs, auto&, auto&) { subs["C"].Dispose(); },
         {"A1", "B1", "A2", "B2"}},
        {"disposing an earlier subscriber",
         [](auto& subs, auto&, auto&) { subs["A"].Dispose(); },
         {"A1", "B1", "C1", "B2", "C2"}},
        {"disposing itself",
         [](auto& subs, auto&, auto&) { subs["B"].Dispose(); },
         {"A1", "B1", "C1", "A2", "C2"}},
        {"a subscriber added meanwhile gets only later items",
         [](auto&, auto& add, auto&) { add("D"); },
         {"A1", "B1", "C1", "A2", "B2", "C2", "D2"}},
        {"an item published after the addition is a later item",
         [](auto&, auto& add, auto& subject) {
             add("D");
             subject.OnNext(9);
         },
         {"A1", "B1", "A9", "B9", "C9", "D9", "C1", "A2", "B2", "C2", "D2"}},
        {"disposing everyone, then adding",
         [](auto& subs, auto& add, auto&) {
             for (auto& [name, sub] : subs) sub.Dispose();
             add("D");
         },
         {"A1", "B1", "D2"}},
    };
    for (const Case& c : cases) {
        Subject<int> subject;
        Log log;
        std::map<std::string, Subscription> subs;
        bool acted = false;
        std::function<void(const std::string&)> add = [&](const std::string& name) {
            // Storing under the name keeps the subscription alive; the handler copies the name
            // because the argument may be a temporary, as in add("A").
            subs[name] = subject.AsObservable().Subscribe([&, name](int v) {
                log.push_back(name + std::to_string(v));
                if (name == "B" && !acted) {
                    // Set before acting, because the action may publish 9 and so re-enter this
                    // handler, which would otherwise act and publish again without end.
                    acted = true;
                    c.act(subs, add, subject);
                }
            });
        };
        add("A");
        add("B");
        add("C");

        subject.OnNext(1);
        subject.OnNext(2);

        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST(Subject, SubscriptionEndsWhenDisposedDestroyedOrAssignedOver) {
    Subject<> subject;
    int hits = 0;
    auto count = [&] { ++hits; };
    {
        Subscription scoped = subject.AsObservable().Subscribe(count);
        EXPECT_EQ(subject.observerCount(), 1u);
    }
    EXPECT_EQ(subject.observerCount(), 0u);

    Subscription kept = subject.AsObservable().Subscribe(count);
    Subscription moved = std::move(kept);  // moving keeps it going
    kept.Dispose();                        // the moved-from one holds nothing
    subject.OnNext();
    EXPECT_EQ(hits, 1);

    // The right side subscribes before the old subscription is let go, so two exist for a moment
    // and one remains. The next item therefore adds one hit, not two.
    moved = subject.AsObservable().Subscribe(count);  // the previous one ends
    EXPECT_EQ(subject.observerCount(), 1u);
    subject.OnNext();
    EXPECT_EQ(hits, 2);

    // Disposing twice, or disposing an empty subscription, must do nothing.
    moved.Dispose();
    moved.Dispose();
    Subscription().Dispose();
    subject.OnNext();
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(subject.observerCount(), 0u);
}

TEST(Subject, DisposingReleasesTheCallbackEvenDuringDelivery) {
    Subject<> subject;
    auto token = std::make_shared<int>(0);
    Subscription idle = subject.AsObservable().Subscribe([token] {});
    Subscription busy;
    // The callback captures the variable that will hold its own subscription, so busy has to exist
    // before the assignment.
    busy = subject.AsObservable().Subscribe([token, &busy] { busy.Dispose(); });
    // One count for the local token and one for the captures of each callback.
    EXPECT_EQ(token.use_count(), 3);

    idle.Dispose();
    EXPECT_EQ(token.use_count(), 2);
    subject.OnNext();  // busy disposes itself while running; freed once the delivery ends
    EXPECT_EQ(token.use_count(), 1);
}

TEST(Subject, OutlivesAndIsOutlivedByItsSubscriptions) {
    auto subject = std::make_unique<Subject<int>>();
    const engine::Observable<int> stream = subject->AsObservable();
    Log log;
    Subscription destroyer = stream.Subscribe([&](int v) {
        log.push_back("destroyer" + std::to_string(v));
        // Resets the pointer while OnNext is still running on that subject, so the walk over the
        // subscribers can't depend on the Subject object outliving a handler.
        subject.reset();
    });
    Subscription after =
        stream.Subscribe([&](int v) { log.push_back("after" + std::to_string(v)); });

    subject->OnNext(1);  // destroyed by its first subscriber; the item still completes

    EXPECT_EQ(log, (Log{"destroyer1", "after1"}));
    EXPECT_EQ(subject, nullptr);
    after.Dispose();  // no subject any more: nothing to do
    // The observable outlives its subject as well: subscribing through it then is harmless and
    // gives a subscription that can be disposed like another.
    Subscription late = stream.Subscribe([&] { log.push_back("late"); });
    late.Dispose();
    EXPECT_EQ(log.size(), 2u);
}  // `destroyer` outlives the subject too

// A callback's captures may own the subject it listens to: releasing them as the subscription
// ends destroys the subject, on the plain path and while the remaining slots are compacted.
TEST(Subject, EndingASubscriptionMayDestroyItsSubjectThroughTheCallbacksCaptures) {
    // Destroys the subject from its destructor by way of a reference to the test's own pointer, so
    // the test can see it become null.
    struct Owner {
        explicit Owner(std::unique_ptr<Subject<>>& held) : subject(held) {}
        ~Owner() { subject.reset(); }
        std::unique_ptr<Subject<>>& subject;
    };
    for (const size_t others : {size_t{0}, size_t{2}}) {  // alone it compacts the slots
        SCOPED_TRACE(others);
        auto subject = std::make_unique<Subject<>>();
        std::vector<Subscription> kept;
        for (size_t i = 0; i < others; ++i)
            kept.push_back(subject->AsObservable().Subscribe([] {}));
        Subscription owning =
            subject->AsObservable().Subscribe([owner = std::make_shared<Owner>(subject)] {});
        owning.Dispose();
        EXPECT_EQ(subject, nullptr);
        kept.clear();  // they outlive the subject: nothing left to end
    }
}

TEST(Subject, ChurnOfSubscribersKeepsTheRemainingOnesInOrder) {
    Subject<> subject;
    Log log;
    std::vector<Subscription> subs;
    // The vector relocates its subscriptions as it grows, so this also relies on a moved
    // subscription still ending the right subscriber.
    auto add = [&](int name) {
        subs.push_back(
            subject.AsObservable().Subscribe([&, name] { log.push_back(std::to_string(name)); }));
    };
    for (int i = 0; i < 40; ++i) add(i);
    Log expected;
    for (int i = 0; i < 40; ++i) {
        // Ends 0 to 9 and the multiples of 3 above them, which leaves 20 of the 40, with gaps
        // scattered among them.
        if (i % 3 == 0 || i < 10) {
            subs[i].Dispose();
        } else {
            expected.push_back(std::to_string(i));
        }
    }
    subject.OnNext();
    EXPECT_EQ(log, expected);

    log.clear();
    for (int i = 40; i < 45; ++i) add(i);
    // Here 12, 15 and 18 are disposed a second time and must not end a neighbour instead. Seven
    // live ones go, so 20 - 7 + 5 = 18 remain.
    for (int i = 10; i < 20; ++i) subs[i].Dispose();  // after a compaction shifted the slots
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [](const std::string& s) { return std::stoi(s) < 20; }),
                   expected.end());
    for (int i = 40; i < 45; ++i) expected.push_back(std::to_string(i));
    subject.OnNext();
    EXPECT_EQ(log, expected);
    EXPECT_EQ(subject.observerCount(), expected.size());
}

TEST(Subject, SubscribersAddedDuringADeliveryCanBeEndedBeforeAndAfterTheyJoin) {
    Subject<int> subject;
    Log log;
    std::map<std::string, Subscription> subs;
    auto add = [&](const std::string& name) {
        subs[name] = subject.AsObservable().Subscribe(
            [&log, name](int v) { log.push_back(name + std::to_string(v)); });
    };
    add("A");
    // Sits between A and B, so the additions happen in the middle of a walk. It ignores item 5,
    // which keeps the nested delivery from adding anything more.
    Subscription adder = subject.AsObservable().Subscribe([&](int v) {
        if (v == 1) {
            add("D");
            add("E");
            add("F");
            subject.OnNext(5);  // reaches those added meanwhile, in order
        } else if (v == 2) {
            add("G");
            subs["G"].Dispose();  // ended before it ever joined the others
        }
    });
    add("B");

    // Gives A1, then the nested A5, B5, D5, E5 and F5, then B1. The three newcomers get no item 1,
    // because it was published before they subscribed.
    subject.OnNext(1);
    subs["D"].Dispose();  // now among the others, in its own place
    // G is added and ended within this delivery, so it shows up neither in the log nor in the
    // count.
    subject.OnNext(2);
    subs["F"].Dispose();
    subject.OnNext(3);

    EXPECT_EQ(log, (Log{"A1", "A5", "B5", "D5", "E5", "F5", "B1", "A2", "B2", "E2", "F2", "A3",
                        "B3", "E3"}));
    EXPECT_EQ(subject.observerCount(), 4u);  // A, the adder, B, E
}
