/*
 * Tests how long subscriptions last when they belong to a component. Listener subscribes to a
 * given stream as it awakes and counts what it hears; the tests then deactivate or destroy its
 * object and compare the counter, the remaining observers and the pending timers. Each case builds
 * its own Runtime and FrameDriver, and time moves only through Step. Destruction requested between
 * steps takes effect at the end of the next one, so an item can still arrive after Destroy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "RxTestSupport.h"
#include "engine/rx/Sources.h"
#include "engine/rx/Subject.h"

using engine::GameObject;
using engine::Observable;
using engine::Subject;
using engine::Subscription;
using rxtest::FRAME;

namespace {

/// Subscribes at creation, either bound with AddTo or kept in a member.
class Listener : public engine::Component {
  public:
    Listener(Observable<> stream, int& heard, bool asMember)
        : stream(std::move(stream)), heard(heard), asMember(asMember) {}

  protected:
    void Awake() override {
        if (asMember) {
            // The subscription lives in the listener itself, so destroying the listener destroys
            // held and ends it.
            held = stream.Subscribe([this] { ++heard; });
        } else {
            // The callback captures this, so the subscription must not outlive the component;
            // AddTo ties it to that lifetime without a member.
            stream.Subscribe([this] { ++heard; }).AddTo(*this);
        }
    }

  private:
    Observable<> stream;
    // Counts outside the component, so the test can still read the total once the listener is
    // gone.
    int& heard;
    bool asMember;
    Subscription held;
};

}  // namespace

// Runs five kinds of stream through three ways of destruction and two ways of holding, 30 cases in
// all. In each the count goes 3, 6, 7 and then stays at 7.
TEST(Lifetime, SubscriptionsGoOnWhileInactiveAndEndWhenTheComponentIsDestroyed) {
    struct Kind {
        const char* what;
        std::function<Observable<>(Subject<>&)> stream;
    };
    const Kind kinds[] = {
        {"subject", [](Subject<>& s) { return s.AsObservable(); }},
        {"filtered", [](Subject<>& s) { return s.AsObservable().Where([] { return true; }); }},
        {"delayed", [](Subject<>& s) { return s.AsObservable().Delay(FRAME); }},
        {"per frame", [](Subject<>&) { return engine::EveryUpdate(); }},
        {"interval", [](Subject<>&) { return engine::Interval(FRAME); }},
    };
    enum class Destroy { Object, Component, Parent };
    for (const Kind& kind : kinds) {
        for (Destroy how : {Destroy::Object, Destroy::Component, Destroy::Parent}) {
            for (bool asMember : {false, true}) {
                engine::Runtime runtime;
                engine::InputQueue input;
                engine::FrameDriver driver(runtime, input);
                Subject<> subject;
                int heard = 0;
                GameObject& parent = GameObject::Create("Parent");
                GameObject& child = parent.AddChild("Child");
                Listener& listener =
                    child.AddComponent<Listener>(kind.stream(subject), heard, asMember);
                // Each of these frames brings exactly one item of every kind.
                auto frames = [&](int n) {
                    for (int i = 0; i < n; ++i) {
                        // Publishing comes before the step so that the delayed kind's item, one
                        // FRAME late, arrives in the same pass. The per-frame and interval kinds
                        // ignore the subject and are driven by the step alone.
                        subject.OnNext();
                        driver.Step(FRAME);
                    }
                };
                const std::string where = std::string(kind.what) + " destroyed by " +
                                          std::to_string(static_cast<int>(how)) +
                                          (asMember ? " as member" : " with AddTo");

                frames(3);
                EXPECT_EQ(heard, 3) << where;
                // Deactivates the parent, not the child, so the listener becomes inactive through
                // the hierarchy.
                parent.SetActive(false);
                frames(3);
                EXPECT_EQ(heard, 6) << where << ": must go on while inactive";

                // The parent is still inactive here, so ending the subscription must not depend on
                // the object being active.
                if (how == Destroy::Object) GameObject::Destroy(child);
                if (how == Destroy::Component) GameObject::Destroy(listener);
                if (how == Destroy::Parent) GameObject::Destroy(parent);
                frames(1);  // destruction waits for the end of this frame
                EXPECT_EQ(heard, 7) << where;
                // Five more items are offered; a subscription still alive would take the count to
                // 12.
                frames(5);
                EXPECT_EQ(heard, 7) << where << ": must end with the component";
                EXPECT_EQ(subject.observerCount(), 0u) << where;
                // The delayed and interval kinds wait on timers, so ending them has to remove
                // those too, not merely silence the callback.
                EXPECT_EQ(runtime.timers().pendingCount(), 0u) << where;
            }
        }
    }
}

// Steps of 0.25 make the 0.75 timers due in the third. One object is switched off after the first
// step and still hears its timer; the other is gone by 0.5. Five steps reach 1.25, leaving room
// for a wrong repeat to show.
TEST(Lifetime, BoundTimerFiresWhileInactiveButNotOnceDestroyed) {
    engine::Runtime runtime;
    engine::InputQueue input;
    engine::FrameDriver driver(runtime, input);
    int inactiveHeard = 0;
    int destroyedHeard = 0;
    GameObject& inactive = GameObject::Create("Inactive");
    inactive.AddComponent<Listener>(engine::Timer(0.75), inactiveHeard, false);
    GameObject& destroyed = GameObject::Create("Destroyed");
    destroyed.AddComponent<Listener>(engine::Timer(0.75), destroyedHeard, false);

    driver.Step(0.25);
    inactive.SetActive(false);
    GameObject::Destroy(destroyed);  // gone at the end of frame 2, before the timer is due
    for (int i = 0; i < 4; ++i) driver.Step(0.25);

    EXPECT_EQ(inactiveHeard, 1);
    EXPECT_EQ(destroyedHeard, 0);
    EXPECT_EQ(runtime.timers().pendingCount(), 0u);
}

// A spent one-shot bound with AddTo is released at once, not when its component goes: its item
// passed (whatever the subscriber did meanwhile) and the live subscriptions are back to what
// they were before it.
TEST(Lifetime, ABoundOneShotLeavesItsComponentOnceItsItemHasPassed) {
    struct Kind {
        const char* what;
        std::function<Observable<>(Subject<>&)> stream;
    };
    const Kind kinds[] = {
        {"first", [](Subject<>& s) { return s.AsObservable().First(); }},
        {"filtered first",
         [](Subject<>& s) { return s.AsObservable().Where([] { return true; }).First(); }},
        {"first filtered",
         [](Subject<>& s) { return s.AsObservable().First().Where([] { return true; }); }},
        {"timer", [](Subject<>&) { return engine::Timer(FRAME); }},
        {"timer's first", [](Subject<>&) { return engine::Timer(FRAME).First(); }},
    };
    // What the callback does while its own item is being delivered. The last two act on the very
    // component the one-shot is bound to.
    enum class Meanwhile { Nothing, BindsAnother, DestroysItsObject };
    for (const Kind& kind : kinds) {
        for (Meanwhile meanwhile :
             {Meanwhile::Nothing, Meanwhile::BindsAnother, Meanwhile::DestroysItsObject}) {
            SCOPED_TRACE(std::string(kind.what) + ", case " +
                         std::to_string(static_cast<int>(meanwhile)));
            engine::Runtime runtime;
            engine::InputQueue input;
            engine::FrameDriver driver(runtime, input);
            Subject<> subject, other;
            engine::Component& owner = GameObject::Create("Owner").AddComponent<rxtest::Hook>();
            driver.Step(FRAME);
            // LiveCount is not tied to one runtime, so only the difference from this baseline
            // counts, taken once the owner has been through a frame.
            const size_t before = engine::Disposable::LiveCount();
            int heard = 0;
            kind.stream(subject)
                .Subscribe([&] {
                    ++heard;
                    if (meanwhile == Meanwhile::BindsAnother) {
                        other.AsObservable().Subscribe([] {}).AddTo(owner);
                    } else if (meanwhile == Meanwhile::DestroysItsObject) {
                        GameObject::Destroy(owner.gameObject());
                    }
                })
                .AddTo(owner);
            // Three rounds offer more than the single item allowed, so a one-shot that fired again
            // would raise heard.
            for (int i = 0; i < 3; ++i) {
                subject.OnNext();
                driver.Step(FRAME);
            }
            EXPECT_EQ(heard, 1);
            // The extra subscription never gets an item and its owner lives on, so it is rightly
            // still there at the end.
            const size_t kept = meanwhile == Meanwhile::BindsAnother ? 1 : 0;
            EXPECT_EQ(engine::Disposable::LiveCount(), before + kept);
        }
    }
}
