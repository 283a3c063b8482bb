/*
 * Checks animation data without playing it: tracks are sampled at chosen times, clips are asked
 * for their length and event order, and a controller for the mistakes made while building it. The
 * track tests share one table-driven helper that compares four float lanes, whatever the
 * property's own type. Much of what is pinned down concerns order, since keys and events may be
 * added in one order and must come out in time order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

// A time and the four lanes expected there; lanes the property does not use are 0.
struct Probe {
    double t;
    glm::vec4 value;
};

// The trace adds the probe's time to a failure message, which would otherwise name just the lane.
void ExpectValues(const AnimationTrack& track, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.t);
        const glm::vec4 v = track.Evaluate(p.t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], p.value[i], 1e-5f) << "lane " << i;
    }
}

TEST(AnimationTrack, LinearKeysHoldOutsideAndBlendBetween) {
    AnimationClip clip(1.0);
    // Keys given out of order land in time order.
    clip.Track<Property::AnchoredPosition>("Panel")
        .Key(0.3, {100, 0})
        .Key(0, {0, 2000})
        .Key(1.0, {100, -400});
    // 0.15 is halfway from 0 to 0.3, giving (50, 1000); 0.65 is halfway from 0.3 to 1.0, giving y
    // = -200. Before the first key and after the last, the nearest key's value holds.
    ExpectValues(clip.tracks()[0], {
                                       {-1.0, {0, 2000, 0, 0}},
                                       {0.0, {0, 2000, 0, 0}},
                                       {0.15, {50, 1000, 0, 0}},
                                       {0.3, {100, 0, 0, 0}},
                                       {0.65, {100, -200, 0, 0}},
                                       {1.0, {100, -400, 0, 0}},
                                       {5.0, {100, -400, 0, 0}},
                                   });
}

TEST(AnimationTrack, StepKeysHoldUntilTheNextKey) {
    AnimationClip clip(1.0);
    clip.Track<Property::CanvasGroupAlpha>("").Step().Key(0, 0.0f).Key(0.5, 1.0f).Key(0.8, 0.25f);
    // Active flags step even when asked to blend.
    clip.Track<Property::Active>("Burst").Key(0, false).Key(0.4, true).Key(0.9, false);
    // The new value counts from the key's exact time: 0.4999 still gives 0, and 0.5 gives 1.
    ExpectValues(clip.tracks()[0], {{0.0, {0, 0, 0, 0}},
                                    {0.4999, {0, 0, 0, 0}},
                                    {0.5, {1, 0, 0, 0}},
                                    {0.79, {1, 0, 0, 0}},
                                    {0.8, {0.25f, 0, 0, 0}},
                                    {3.0, {0.25f, 0, 0, 0}}});
    EXPECT_EQ(clip.tracks()[1].interpolation(), AnimationTrack::Interpolation::Step);
    // Booleans are sampled as 0 or 1 in the first lane.
    ExpectValues(
        clip.tracks()[1],
        {{0.2, {0, 0, 0, 0}}, {0.4, {1, 0, 0, 0}}, {0.89, {1, 0, 0, 0}}, {0.9, {0, 0, 0, 0}}});
}

TEST(AnimationTrack, TwoKeysAtOneTimeJump) {
    AnimationClip clip(1.0);
    clip.Track<Property::GraphicColor>("")
        .Key(0, {0, 0, 0, 0})
        .Key(0.5, {1, 1, 1, 1})
        .Key(0.5, {1, 0, 0, 1})
        .Key(1.0, {1, 0, 0, 0});
    // The first key at 0.5 ends the blend before it and the second starts the one after it, so
    // keys at equal times must keep the order they were added in. At exactly 0.5 the second one
    // wins.
    ExpectValues(clip.tracks()[0],
                 {{0.25, {0.5f, 0.5f, 0.5f, 0.5f}}, {0.5, {1, 0, 0, 1}}, {0.75, {1, 0, 0, 0.5f}}});
}

TEST(AnimationClip, KeysAndEventsPastTheLengthLengthenIt) {
    AnimationClip clip(1.0);
    clip.Track<Property::LocalScale>("").Key(0, glm::vec3(1)).Key(1.4, glm::vec3(2));
    EXPECT_DOUBLE_EQ(clip.length(), 1.4);
    // The event at 2.0 stretches the clip again, from 1.4; those at 0.5 leave the length alone and
    // keep their order among themselves.
    clip.AddEvent(2.0, "OnNextEnd").AddEvent(0.5, "OnSE").AddEvent(0.5, "OnSecondSE");
    EXPECT_DOUBLE_EQ(clip.length(), 2.0);
    std::vector<std::string> order;
    for (const auto& e : clip.events()) order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"OnSE", "OnSecondSE", "OnNextEnd"}));
}

TEST(AnimatorController, BuildingMistakesAreListed) {
    AnimatorController graph;
    // The first declaration stands: "isAd" remains a bool, which is why OnTrigger("isAd") is
    // reported below and When("isAd", false) is not.
    graph.AddBool("isAd").AddTrigger("closeAd").AddTrigger("isAd");
    graph.AddState("Show", nullptr).AddState("Show", nullptr).AddState("Ad", nullptr);
    graph.SetDefaultState("Hidden");
    graph.AddTransition("Show", "Nowhere").When("isAd", true);
    graph.AddTransition("Show", "Ad").When("closeAd", true).OnTrigger("isAd").OnTrigger("x");
    graph.AddTransition("Ad", "Show").OnTrigger("closeAd").When("isAd", false).AtEnd();
    // Mistakes are collected rather than stopping the build, and are listed in the order of the
    // calls that made them.
    EXPECT_EQ(graph.problems(),
              (std::vector<std::string>{
                  "parameter \"isAd\" is declared twice",
                  "state \"Show\" is declared twice",
                  "default state \"Hidden\" is not a state",
                  "transition \"Show\" -> \"Nowhere\": \"Nowhere\" is not a state",
                  "transition from \"Show\": \"closeAd\" is not a bool parameter",
                  "transition from \"Show\": \"isAd\" is not a trigger parameter",
                  "transition from \"Show\": \"x\" is not a trigger parameter",
              }));
    // The repeated "Show" adds no second state, so "Ad" has index 1, and the unknown default
    // leaves the first state as the default.
    ASSERT_EQ(graph.states().size(), 2u);
    EXPECT_EQ(graph.defaultState(), 0u);
    const auto& adToShow = graph.states()[1].transitions.at(0);
    EXPECT_TRUE(adToShow.atEnd);
    // AtEnd is a flag of its own and does not count as a condition.
    EXPECT_EQ(adToShow.conditions.size(), 2u);
}

}  // namespace
}  // namespace engine
