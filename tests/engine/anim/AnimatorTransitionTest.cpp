#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

using animtest::AnimFixture;
using Log = std::vector<std::string>;

class AnimatorTransitions : public AnimFixture {
  protected:
    /// The clear screen's shape: Idle waits for "show"; Show (1 s) goes on at its end to Ad
    /// when "isAd", to End otherwise; Ad loops until "closeAd" and then, with "isAd" still
    /// set, goes to End; End (0.2 s) returns to Idle.
    static std::shared_ptr<AnimatorController> Screen() {
        auto graph = std::make_shared<AnimatorController>();
        graph->AddBool("isAd").AddTrigger("show").AddTrigger("closeAd");
        graph->AddState("Idle", std::make_shared<AnimationClip>(1.0, true))
            .AddState("Show", std::make_shared<AnimationClip>(1.0))
            .AddState("Ad", std::make_shared<AnimationClip>(0.5, true))
            .AddState("End", std::make_shared<AnimationClip>(0.2));
        graph->AddTransition("Idle", "Show").OnTrigger("show");
        graph->AddTransition("Show", "Ad").When("isAd", true).AtEnd();
        graph->AddTransition("Show", "End").When("isAd", false).AtEnd();
        graph->AddTransition("Ad", "End").OnTrigger("closeAd").When("isAd", true);
        graph->AddTransition("End", "Idle").AtEnd();
        return graph;
    }
};

// Triggers and bools move the graph: a transition waits for all its conditions, taking it
// clears the triggers it used, and one at a clip's end waits for that end.
TEST_F(AnimatorTransitions, TriggersAndBoolsChooseThePath) {
    struct Step {
        std::function<void(Animator&)> before;  // between frames
        double dt;
        const char* state;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const auto none = [](Animator&) {};
    const auto show = [](Animator& a) { a.SetTrigger("show"); };
    const auto closeAd = [](Animator& a) { a.SetTrigger("closeAd"); };
    const auto isAd = [](Animator& a) { a.SetBool("isAd", true); };
    const std::vector<Case> cases = {
        {"no ad",
         {{none, 2.5, "Idle"}, {show, 0.1, "Show"}, {none, 0.9, "Show"}, {none, 0.1, "End"}}},
        {"ad, closed after it",
         {{isAd, 0.1, "Idle"},
          {show, 0.1, "Show"},
          {none, 1.0, "Ad"},
          {none, 3.0, "Ad"},
          {closeAd, 0.01, "End"}}},
        {"ad closed early: the trigger waits for the Ad state",
         {{isAd, 0.1, "Idle"}, {show, 0.1, "Show"}, {closeAd, 0.5, "Show"}, {none, 0.6, "End"}}},
        {"a trigger reset before its frame does nothing",
         {{[](Animator& a) {
               a.SetTrigger("show");
               a.ResetTrigger("show");
           },
           0.1, "Idle"}}},
        {"both conditions needed: the trigger waits for the bool",
         {{isAd, 0.1, "Idle"},
          {show, 0.1, "Show"},
          {none, 1.2, "Ad"},
          {[](Animator& a) {
               a.SetBool("isAd", false);
               a.SetTrigger("closeAd");
           },
           0.5, "Ad"},
          {isAd, 0.01, "End"}}},
        {"a used trigger is spent: back in Idle it does not open the way again",
         {{show, 0.1, "Show"}, {none, 1.0, "End"}, {none, 0.3, "Idle"}, {none, 0.1, "Idle"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Animator& animator = Animated(Screen(), {});
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            c.steps[i].before(animator);
            Frames(1, c.steps[i].dt);
            EXPECT_EQ(animator.currentStateName(), c.steps[i].state);
        }
    }
}

// At a clip's end the rest of the frame goes on in the next state, so that state's events at 0
// and after fire in that frame, and the pose the leaving clip ends on is written first.
TEST_F(AnimatorTransitions, ExitTimeCarriesTheLeftoverTime) {
    struct Case {
        double dt;
        int frames;
        double nextTime;  // time into Next after the frames
        Log events;
    };
    const std::vector<Case> cases = {
        {0.3, 2, 0.1, {"first@2", "second@2"}},
        {0.25, 2, 0.0, {"first@2"}},
        {1.0 / 60, 33, 0.05, {"first@30", "second@33"}},
        {1.7, 1, 1.2, {"first@1", "second@1"}},  // over the whole of Next's 1 s, which holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        Restart();
        auto intro = std::make_shared<AnimationClip>(0.5);
        intro->Track<Property::LocalPosition>("").Key(0, {0, 0, 0}).Key(0.5, {10, 0, 0});
        auto next = std::make_shared<AnimationClip>(1.0);
        next->AddEvent(0, "first").AddEvent(0.05, "second");
        next->Track<Property::LocalScale>("").Key(0, glm::vec3(1)).Key(1.0, glm::vec3(3));
        auto graph = std::make_shared<AnimatorController>();
        graph->AddState("Intro", intro).AddState("Next", next);
        graph->AddTransition("Intro", "Next").AtEnd();
        Animator& animator = Animated(graph, {"first", "second"});
        Frames(c.frames, c.dt);
        EXPECT_TRUE(animator.IsInState("Next"));
        EXPECT_NEAR(animator.stateTime(), std::min(c.nextTime, 1.0), 1e-9);
        EXPECT_EQ(Relative(), c.events);
        EXPECT_FLOAT_EQ(animator.transform().localPosition().x, 10.0f);
        EXPECT_FLOAT_EQ(animator.transform().localScale().x,
                        1.0f + 2.0f * static_cast<float>(std::min(c.nextTime, 1.0)));
    }
}

// Transitions that are always true in a cycle stop after a bounded number in one frame, and
// the animator goes on from where they stopped in the next.
TEST_F(AnimatorTransitions, ACycleOfTransitionsIsBoundedPerFrame) {
    auto a = std::make_shared<AnimationClip>(1.0);
    a->AddEvent(0, "enterA");
    auto b = std::make_shared<AnimationClip>(1.0);
    b->AddEvent(0, "enterB");
    auto graph = std::make_shared<AnimatorController>();
    graph->AddBool("spin", true).AddState("A", a).AddState("B", b);
    graph->AddTransition("A", "B").When("spin", true);
    graph->AddTransition("B", "A").When("spin", true);
    Animator& animator = Animated(graph, {"enterA", "enterB"});
    Frames(1, 0.1);
    Log expected{"enterA@1"};
    for (int i = 0; i < Animator::MAX_TRANSITIONS_PER_STEP / 2; ++i) {
        expected.push_back("enterB@1");
        expected.push_back("enterA@1");
    }
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(animator.IsInState("A"));
    animator.SetBool("spin", false);
    Frames(1, 0.1);
    EXPECT_EQ(log.size(), expected.size());
    EXPECT_NEAR(animator.stateTime(), 0.1, 1e-12);
}

// A transition built with a parameter that was never declared stays shut.
TEST_F(AnimatorTransitions, AMistypedConditionNeverOpens) {
    auto graph = std::make_shared<AnimatorController>();
    graph->AddTrigger("show").AddState("Idle", nullptr).AddState("Show", nullptr);
    graph->AddTransition("Idle", "Show").OnTrigger("Show");
    ASSERT_EQ(graph->problems().size(), 1u);
    Animator& animator = Animated(graph, {});
    animator.SetTrigger("Show");
    animator.SetTrigger("show");
    Frames(3, 0.1);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

}  // namespace
}  // namespace engine
