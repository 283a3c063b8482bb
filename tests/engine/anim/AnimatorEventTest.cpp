#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

using animtest::AnimFixture;
using Log = std::vector<std::string>;

class AnimatorEvents : public AnimFixture {};

// Events fire once per pass, in time order, in the frame whose summed deltas reach them, also
// when one frame steps past several or past the clip's end.
TEST_F(AnimatorEvents, FireOncePerPassInTimeOrder) {
    struct Case {
        const char* name;
        std::vector<double> deltas;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"frames of 1/60 s",
         std::vector<double>(70, 1.0 / 60),
         {"e0@1", "e0.1@6", "e0.2@12", "e0.5@30", "e1@60"}},
        {"one long frame past three events",
         {0.05, 0.6, 0.1, 0.5},
         {"e0@1", "e0.1@2", "e0.2@2", "e0.5@2", "e1@4"}},
        {"one frame past the whole clip",
         {5.0, 1.0, 1.0},
         {"e0@1", "e0.1@1", "e0.2@1", "e0.5@1", "e1@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::vector<std::string> names;
        // Added out of order: the clip keeps them in time order.
        auto clip = EventClip(1.0, false, {0.5, 0, 1.0, 0.2, 0.1}, &names);
        Animator& animator = Animated(OneState(clip), names);
        Frames(c.deltas);
        EXPECT_EQ(Relative(), c.expected);
        EXPECT_DOUBLE_EQ(animator.normalizedTime(), 1.0);  // a clip that does not loop holds
    }
}

// A looping clip fires each of its events once per loop, also when a frame spans loops.
TEST_F(AnimatorEvents, LoopingClipFiresOncePerLoop) {
    struct Case {
        const char* name;
        std::vector<double> deltas;
        Log expected;
        double normalized;
    };
    const std::vector<Case> cases = {
        {"frames of 0.05 s",
         std::vector<double>(21, 0.05),
         {"e0@1", "e0.25@5", "e0.5@10", "e0@10", "e0.25@15", "e0.5@20", "e0@20"},
         2.1},
        {"a frame over two loops",
         {0.1, 1.1, 0.2},
         {"e0@1", "e0.25@2", "e0.5@2", "e0@2", "e0.25@2", "e0.5@2", "e0@2", "e0.25@3"},
         2.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::vector<std::string> names;
        auto clip = EventClip(0.5, true, {0, 0.25, 0.5}, &names);
        Animator& animator = Animated(OneState(clip), names);
        Frames(c.deltas);
        EXPECT_EQ(Relative(), c.expected);
        EXPECT_NEAR(animator.normalizedTime(), c.normalized, 1e-9);
    }
}

// Rebind returns to the default state at time 0; whatever the interrupted pass had left to fire
// never fires, and the new pass counts from the next frame.
TEST_F(AnimatorEvents, RebindFiresNoneOfTheRest) {
    auto graph = std::make_shared<AnimatorController>();
    std::vector<std::string> names;
    graph->AddTrigger("go")
        .AddState("Idle", EventClip(1.0, false, {0.2, 0.4, 0.6}, &names))
        .AddState("Other", EventClip(1.0, false, {0.3, 0.35}, &names));
    graph->AddTransition("Idle", "Other").OnTrigger("go");
    Animator& animator = Animated(graph, names);

    // From outside, between frames.
    Frames(5, 0.05);  // 0.25: e0.2 fired
    animator.Rebind();
    EXPECT_EQ(animator.stateTime(), 0.0);
    Frames(5, 0.05);  // 0.25 again
    EXPECT_EQ(log, (Log{"e0.2@4", "e0.2@9"}));

    // From inside an event of a frame that steps past the rest.
    log.clear();
    recorder->actions["e0.2"] = [&] { animator.Rebind(); };
    animator.Rebind();
    Frames(1, 0.7);  // e0.2 rebinds: e0.4 and e0.6 must not follow
    EXPECT_EQ(log, (Log{"e0.2@11"}));
    EXPECT_EQ(animator.stateTime(), 0.0);
    Frames(1, 0.2);
    EXPECT_EQ(log, (Log{"e0.2@11", "e0.2@12"}));

    // Out of another state: its remaining events are dropped with it.
    log.clear();
    recorder->actions.clear();
    recorder->actions["e0.3"] = [&] { animator.Rebind(); };
    animator.Rebind();
    animator.SetTrigger("go");
    Frames(1, 0.01);  // Other entered at the frame's end
    EXPECT_TRUE(animator.IsInState("Other"));
    Frames(1, 0.5);
    EXPECT_EQ(log, (Log{"e0.3@14"}));
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// A Rebind takes hold in the frame it is called in, wherever the caller's Update falls in the
// frame's order: the first pass counts from the next frame, like a timer started then.
TEST_F(AnimatorEvents, RebindCountsFromTheNextFrameInEitherUpdateOrder) {
    class Rebinder : public Component {
      public:
        Animator* target = nullptr;
        uint64_t atFrame = 0;

      protected:
        void Update() override {
            if (Time::frameCount() == atFrame) target->Rebind();
        }
    };
    for (bool rebinderFirst : {true, false}) {
        SCOPED_TRACE(rebinderFirst ? "rebinder updates first" : "animator updates first");
        Restart();
        std::vector<std::string> names;
        auto graph = OneState(EventClip(1.0, false, {0, 0.1}, &names));
        Rebinder* rebinder = nullptr;
        if (rebinderFirst) rebinder = &GameObject::Create("rebinder").AddComponent<Rebinder>();
        Animator& animator = Animated(graph, names);
        if (!rebinderFirst) rebinder = &GameObject::Create("rebinder").AddComponent<Rebinder>();
        rebinder->target = &animator;
        rebinder->atFrame = start + 10;
        Frames(10 + 7, 1.0 / 60);
        // The first pass, then the one from the Rebind in frame 10: its event at 0 fires in the
        // first step after the Rebind, its event at 0.1 six frames on either way.
        const Log expected = {"e0@1", "e0.1@6", rebinderFirst ? "e0@10" : "e0@11", "e0.1@16"};
        EXPECT_EQ(Relative(), expected);
    }
}

// An event may destroy, deactivate or rebind its animator, or hand it another controller: the
// rest of the frame's events do not fire and nothing dangles. Setting a trigger just goes on.
TEST_F(AnimatorEvents, EventsThatInterruptTheirAnimator) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> act;
        Log expected;
        bool survives;
    };
    const std::vector<Case> cases = {
        {"destroys its object",
         [](Animator& a) { GameObject::Destroy(a.gameObject()); },
         {"e0.1@1"},
         false},
        {"destroys its parent",
         [](Animator& a) { GameObject::Destroy(*a.gameObject().parent()); },
         {"e0.1@1"},
         false},
        {"deactivates its object",
         [](Animator& a) { a.gameObject().SetActive(false); },
         {"e0.1@1"},
         true},
        {"disables the animator", [](Animator& a) { a.SetEnabled(false); }, {"e0.1@1"}, true},
        {"replaces the controller",
         [](Animator& a) { a.SetController(OneState(std::make_shared<AnimationClip>(1.0))); },
         {"e0.1@1"},
         true},
        {"sets a trigger",
         [](Animator& a) { a.SetTrigger("next"); },
         {"e0.1@1", "e0.2@1", "e0.3@1", "end@1"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::vector<std::string> names{"end"};
        auto next = std::make_shared<AnimationClip>(0.5);
        next->AddEvent(0, "end");
        auto graph = std::make_shared<AnimatorController>();
        graph->AddTrigger("next")
            .AddState("Show", EventClip(1.0, false, {0.1, 0.2, 0.3}, &names))
            .AddState("Next", next);
        graph->AddTransition("Show", "Next").OnTrigger("next");
        GameObject& parent = GameObject::Create("parent");
        Animator& animator = Animated(graph, names);
        animator.gameObject().SetParent(&parent);
        Handle<Animator> handle(animator);
        recorder->actions["e0.1"] = [&] { c.act(animator); };
        Frames(3, 0.5);
        EXPECT_EQ(Relative(), c.expected);
        EXPECT_EQ(static_cast<bool>(handle), c.survives);
    }
}

// An event reaches every receiver on the animator's object that knows its name, and nothing
// on other objects; a name no one knows is passed over.
TEST_F(AnimatorEvents, ReachEveryReceiverOnTheObjectOnly) {
    auto clip = std::make_shared<AnimationClip>(1.0);
    clip->AddEvent(0.1, "OnShowSE").AddEvent(0.2, "Unknown").AddEvent(0.3, "OnNextEnd");
    Animator& animator = Animated(OneState(clip), {"OnShowSE", "OnNextEnd"});
    animator.gameObject().AddComponent<animtest::Recorder>(log,
                                                           std::vector<std::string>{"OnNextEnd"});
    animator.gameObject().AddChild("child").AddComponent<animtest::Recorder>(
        log, std::vector<std::string>{"OnShowSE", "OnNextEnd"});
    GameObject::Create("other").AddComponent<animtest::Recorder>(
        log, std::vector<std::string>{"OnShowSE", "OnNextEnd"});
    Frames(1, 0.5);
    EXPECT_EQ(log, (Log{"OnShowSE@1", "OnNextEnd@1", "OnNextEnd@1"}));
}

}  // namespace
}  // namespace engine
