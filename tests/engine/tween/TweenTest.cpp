/*
 * Checks how tweens behave over time: the frame in which they end, easing, delays, relative ends,
 * loops, killing and completing, stale handles, step order, target lifetime and re-entrant
 * callbacks. The tests build tweens on plain values or objects, advance the fixture's runtime by
 * fixed frame lengths, then compare the driven value, what the completion callback recorded and
 * the handle's state. Setters and callbacks hold references to locals of a test or its loop body,
 * so a tween must have ended before those locals go and further frames run.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "TweenFixture.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

/// Runs a test's code in its Update, before the frame's tween step.
class UpdateHook : public Component {
  public:
    // May be empty. Update checks it first because calling an empty std::function throws, so a
    // test can disarm the hook by assigning nullptr.
    std::function<void()> onUpdate;

  protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

/// A component for a tween to target.
struct Dial : Component {};

using TweenTest = TweenFixture;

// Frames are counted from k, the last frame before the tween is made, so completion is due in
// frame k + frames. With a duration of 1.0 and steps of 0.3, three frames reach 0.9 and the fourth
// 1.2, hence 4. Repeated sums of 1/60 are inexact in binary, so the end must not hinge on a
// rounding error.
TEST_F(TweenTest, EndsInTheFrameWhoseDeltasReachItsDuration) {
    struct Case {
        double duration;
        double dt;
        int frames;
    };
    // As doubles, 0.53333336f is slightly more than 32/60 and 0.8f slightly more than 48/60.
    // Comparing the summed deltas with them exactly would let both run one frame too long.
    const Case cases[] = {
        {0.5, 0.25, 2},           {0.9, FRAME, 54}, {1.0, 0.3, 4},
        {0.53333336f, FRAME, 32},  // single-precision lengths still end on their frame
        {0.8f, FRAME, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Frames(3, c.dt);
        const uint64_t k = frame();
        Value value;
        uint64_t doneAt = 0;
        Tween tween = value.To(1, c.duration).OnComplete([&] { doneAt = frame(); });
        // Stops one frame short of the expected end, to show that the tween does not finish early.
        Frames(c.frames - 1, c.dt);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_LT(value.v, 1);
        // The first of these frames finishes the tween. A second completion in the other two would
        // overwrite doneAt with a later frame and fail the check.
        Frames(3, c.dt);
        EXPECT_EQ(doneAt, k + c.frames);
        EXPECT_EQ(value.v, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, ATweenStartedMidFrameBeginsCountingNextFrame) {
    // Started in frame s before the tween step (a component's Update) or during it (another
    // tween's completion): either way frame s's delta is not counted.
    Value value, trigger;
    uint64_t doneAt = 0;
    const auto start = [&] {
        value.To(1, 0.5).SetEase(Ease::Linear).OnComplete([&] { doneAt = frame(); });
    };
    auto& hook = GameObject::Create("hook").AddComponent<UpdateHook>();
    for (const std::string mode : {"update", "callback"}) {
        SCOPED_TRACE(mode);
        value.v = 0;
        doneAt = 0;
        // The next frame to run, in which both modes start the 0.5 s tween. With frames of 0.25 s
        // the value is 0 after s, 0.5 after s + 1 and 1 after s + 2; counting the delta of s would
        // finish it one frame sooner.
        const uint64_t s = frame() + 1;
        if (mode == "update") {
            // s is copied because it belongs to the loop body while the hook keeps the function.
            // The frame check makes the hook start a single tween although Update runs in the
            // later frames too.
            hook.onUpdate = [&, s] {
                if (frame() == s) start();
            };
        } else {
            hook.onUpdate = nullptr;
            // The trigger lasts exactly one frame, so its completion calls start from inside the
            // tween step of s.
            trigger.To(1, 0.25).OnComplete(start);
        }
        Frames(1, 0.25);
        EXPECT_EQ(value.v, 0);
        Frames(1, 0.25);
        EXPECT_FLOAT_EQ(value.v, 0.5f);
        Frames(2, 0.25);
        EXPECT_EQ(doneAt, s + 2);
    }
}

TEST_F(TweenTest, FollowsItsEaseAndDefaultsToOutQuad) {
    struct Case {
        // Empty means that SetEase is not called, which exercises the default.
        std::optional<Ease> ease;
        std::vector<float> values;  // 0 to 10 over 1 s, at frames of 0.25 s
    };
    // The default row is 10 * (1 - (1 - t)^2): at t = 0.25 that is 10 * (1 - 0.5625) = 4.375.
    // InCubic is 10 * t^3, so t = 0.5 gives 1.25. OutBack passes 10 on its way and comes back, so
    // values above the end must not be clamped.
    const Case cases[] = {
        {std::nullopt, {4.375f, 7.5f, 9.375f, 10}},
        {Ease::Linear, {2.5f, 5, 7.5f, 10}},
        {Ease::InCubic, {0.15625f, 1.25f, 4.21875f, 10}},
        {Ease::OutBack, {8.174097f, 10.876975f, 10.641366f, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease ? static_cast<int>(*c.ease) : -1);
        Value value;
        Tween tween = value.To(10, 1);
        if (c.ease) tween.SetEase(*c.ease);
        for (float expected : c.values) {
            Frames(1, 0.25);
            EXPECT_NEAR(value.v, expected, 1e-4f);
        }
    }
}

// The components move by different amounts and in different directions, so mixing them up would
// show. In v2, x rises from 0 to 4 while y falls from 10 to 0, which gives (2, 5) half way; the
// colour's alpha falls from 1 to 0 as its other channels rise.
TEST_F(TweenTest, TweensVectorsAndColoursPerComponent) {
    glm::vec2 v2{0, 10};
    glm::vec3 v3{1, 2, 3};
    Color color{0, 0, 0, 1};
    Tweens::To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(4, 0), 1.0)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(3, 2, -1), 1.0)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0.25f, 0), 1.0)
        .SetEase(Ease::Linear);
    Frames(1, 0.5);
    // Exact comparison works here because these halves and ends are all representable in binary.
    EXPECT_EQ(v2, glm::vec2(2, 5));
    EXPECT_EQ(v3, glm::vec3(2, 2, 1));
    EXPECT_EQ(color, Color(0.5f, 0.25f, 0.125f, 0.5f));
    Frames(1, 0.5);
    EXPECT_EQ(v2, glm::vec2(4, 0));
    EXPECT_EQ(v3, glm::vec3(3, 2, -1));
    EXPECT_EQ(color, Color(1, 0.5f, 0.25f, 0));
}

TEST_F(TweenTest, ReadsItsStartValueWhenItsDelayEnds) {
    Value value;
    Tween tween = value.To(10, 0.5).SetDelay(0.5).SetEase(Ease::Linear);
    // Half of the delay has passed: the tween is alive but has not begun to play, and it must not
    // have written to the value.
    Frames(1, 0.25);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(value.v, 0);
    value.v = 4;  // changed during the delay
    // This frame uses up the delay exactly. Play begins at progress 0, so the value is still the 4
    // set from outside and not the 0 it held at creation.
    Frames(1, 0.25);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(value.v, 4);
    // Half way from the late start: 4 + (10 - 4) * 0.5 = 7. A start read at creation would give 5.
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value.v, 7);
    Frames(1, 0.25);
    EXPECT_EQ(value.v, 10);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ARelativeEndIsAddedToTheStartItReads) {
    struct Case {
        double delay;
        std::optional<float> setDuringDelay;
        float end;
    };
    // Without a delay the end is 3 + 2 = 5. In the second case the value becomes 10 while the
    // delay runs, so the end is 10 + 2 = 12; adding 2 to the value at creation would end at 5
    // again.
    const Case cases[] = {{0, std::nullopt, 5}, {0.5, 10.0f, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Value value{3};
        value.To(2, 0.5).SetRelative().SetDelay(c.delay);
        Frames(1, 0.25);
        if (c.setDuringDelay) value.v = *c.setDuringDelay;
        // Brings the total to 1.5 s, past the 1 s that the longer case needs for its delay and
        // duration.
        Frames(5, 0.25);
        EXPECT_FLOAT_EQ(value.v, c.end);
    }
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> values;  // 0 to 1 over 0.5 s, linear, at frames of 0.25 s
        int completedAt;            // 0: still running after the listed frames
    };
    // At a cycle boundary Restart already shows the start of the next cycle, so its second value
    // is 0 and not 1, except at the very end, where it stays at 1. Yoyo ends where its last cycle
    // leads: two cycles end at 0, three at 1. A loop count of -1 never completes.
    const Case cases[] = {
        {2, LoopType::Restart, {0.5f, 0, 0.5f, 1, 1}, 4},
        {2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}, 4},
        {3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}, 6},
        {-1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1}, 0},
        {-1, LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : ""));
        Value value;
        uint64_t doneAt = 0;
        const uint64_t k = frame();
        Tween tween =
            value.To(1, 0.5).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
                doneAt = frame();
            });
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frames(1, 0.25);
            EXPECT_NEAR(value.v, c.values[i], 1e-6f) << "frame " << i + 1;
        }
        // For the endless cases doneAt must still hold its initial 0, which shows that the
        // callback did not run at any cycle boundary.
        EXPECT_EQ(doneAt, c.completedAt ? k + c.completedAt : 0);
        EXPECT_EQ(tween.IsActive(), c.completedAt == 0);
        // Ends the endless tweens before value and doneAt go out of scope, since the next case
        // runs more frames and their setters would write to dead locals.
        tween.Kill();
    }
}

TEST_F(TweenTest, KillStopsWhereItStandsAndCompleteJumpsToTheEnd) {
    enum Action { KILL, COMPLETE };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int framesBefore;
        std::vector<Action> actions;
        float value;  // the tween goes from 2 to 10 over 1 s, linear, at frames of 0.25 s
        int completions;
    };
    // Two frames of 0.25 s reach 2 + 8 * 0.5 = 6, where a kill leaves the value. Completing a
    // finite yoyo goes to the end of its last cycle, so two cycles give 2. An endless one finishes
    // the cycle it is in: five frames are 1.25 s, on the way back to 2, and nine are 2.25 s, on
    // the way out to 10.
    const Case cases[] = {
        {"kill", 1, LoopType::Restart, 2, {KILL}, 6, 0},
        {"complete", 1, LoopType::Restart, 2, {COMPLETE}, 10, 1},
        {"complete twice", 1, LoopType::Restart, 2, {COMPLETE, COMPLETE}, 10, 1},
        {"kill, then complete", 1, LoopType::Restart, 2, {KILL, COMPLETE}, 6, 0},
        {"complete, then kill", 1, LoopType::Restart, 2, {COMPLETE, KILL}, 10, 1},
        {"kill before it ran", 1, LoopType::Restart, 0, {KILL}, 2, 0},
        {"complete before it ran", 1, LoopType::Restart, 0, {COMPLETE}, 10, 1},
        {"complete a yoyo of two cycles", 2, LoopType::Yoyo, 1, {COMPLETE}, 2, 1},
        {"complete an endless restart", -1, LoopType::Restart, 5, {COMPLETE}, 10, 1},
        {"complete an endless yoyo on its way back", -1, LoopType::Yoyo, 5, {COMPLETE}, 2, 1},
        {"complete an endless yoyo on its way out", -1, LoopType::Yoyo, 9, {COMPLETE}, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value value{2};
        int completions = 0;
        Tween tween =
            value.To(10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
                ++completions;
            });
        Frames(c.framesBefore, 0.25);
        for (Action action : c.actions) {
            if (action == KILL) {
                tween.Kill();
            } else {
                tween.Complete();
            }
        }
        // Checked before another frame runs, because Kill and Complete must take effect within the
        // call.
        EXPECT_FLOAT_EQ(value.v, c.value);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(tween.IsActive());
        // Two more seconds, enough for a full cycle and more, show that nothing moves the value or
        // completes afterwards.
        Frames(8, 0.25);
        EXPECT_FLOAT_EQ(value.v, c.value);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, AStaleHandleIsInert) {
    Value a, b;
    int oldDone = 0, freshDone = 0;
    Tween old = a.To(1, 0.25).OnComplete([&] { ++oldDone; });
    Frames(1, 0.25);  // finishes; its slot is free again
    Tween fresh = b.To(1, 0.5).OnComplete([&] { ++freshDone; });
    // The premise of the test: with different slots, the calls on the old handle could not reach
    // the fresh tween and the checks below would prove nothing.
    ASSERT_EQ(fresh.id().slot, old.id().slot);
    old.Kill();
    old.Complete();
    // If these reached the fresh tween, it would wait 5 s, loop without end and add 10 to oldDone,
    // so the checks after the next two frames would fail.
    old.SetDelay(5).SetLoops(-1).OnComplete([&] { oldDone += 10; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    Frames(2, 0.25);
    EXPECT_EQ(b.v, 1);
    EXPECT_EQ(freshDone, 1);
    EXPECT_EQ(oldDone, 1);

    // A default-constructed handle refers to no tween and must accept the same calls.
    Tween none;
    none.Kill();
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
}

TEST_F(TweenTest, StepsTweensInCreationOrder) {
    std::vector<char> writes;
    float v = 0;
    const auto make = [&](char name, double duration) {
        // The setter copies name, a parameter that is gone once make returns, but refers to v and
        // writes, which live as long as the test.
        return Tweens::To([&] { return v; },
                          [&, name](float x) {
                              v = x;
                              writes.push_back(name);
                          },
                          1.0f, duration);
    };
    make('a', 0.25);
    make('b', 1.0);
    Frames(1, 0.25);  // a ends and frees the lowest slot
    // May take the slot that a left, below b's. Stepping by slot would then write c before b,
    // while creation order demands b, c, d.
    make('c', 1.0);
    make('d', 1.0);
    writes.clear();
    Frames(1, 0.25);
    EXPECT_EQ(writes, (std::vector<char>{'b', 'c', 'd'}));
}

TEST_F(TweenTest, ATweenEndsUncompletedWithItsTarget) {
    // What a case hands back: the id of the tween or sequence that must end, and the action that
    // destroys its target.
    struct Armed {
        TweenId id;
        std::function<void()> destroy;
    };
    struct Case {
        const char* name;
        std::function<Armed(GameObject&, Value&, int&)> arm;
    };
    const auto destroyObject = [](GameObject& o) { return [&o] { GameObject::Destroy(o); }; };
    const Case cases[] = {
        {"helper on the object's transform",
         [&](GameObject& o, Value&, int& done) {
             return Armed{Tweens::MoveYTo(o.transform(), 5, 1).OnComplete([&] { ++done; }).id(),
                          destroyObject(o)};
         }},
        {"value tween targeting the object",
         [&](GameObject& o, Value& value, int& done) {
             return Armed{value.To(5, 1).SetTarget(o).OnComplete([&] { ++done; }).id(),
                          destroyObject(o)};
         }},
        {"value tween targeting a component destroyed alone",
         [](GameObject& o, Value& value, int& done) {
             // The object itself survives this case, so the tween has to follow the component's
             // lifetime and not its owner's.
             auto& dial = o.AddComponent<Dial>();
             return Armed{value.To(5, 1).SetTarget(dial).OnComplete([&] { ++done; }).id(),
                          [&dial] { GameObject::Destroy(dial); }};
         }},
        {"sequence holding a tween of the object",
         [&](GameObject& o, Value& value, int& done) {
             // Still in its first, untargeted tween when the object goes.
             Sequence s = Sequence::Create()
                              .Append(value.To(1, 1))
                              .Append(Tweens::ScaleTo(o.transform(), 2, 1))
                              .OnComplete([&] { ++done; });
             return Armed{s.id(), destroyObject(o)};
         }},
        {"sequence targeting the object",
         [&](GameObject& o, Value& value, int& done) {
             // The appended tween has no target, so the sequence's own target is what must end
             // both.
             Sequence s =
                 Sequence::Create().Append(value.To(1, 1)).SetTarget(o).OnComplete([&] { ++done; });
             return Armed{s.id(), destroyObject(o)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = GameObject::Create("target");
        Value value;
        int done = 0;
        const Armed armed = c.arm(object, value, done);
        Frames(2, 0.25);
        armed.destroy();
        Frames(1, 0.25);  // still there at the tween step, freed right after
        // Read after the destruction frame, since the tween may still have moved the value in that
        // frame's step. From here on it must not change, not even through Complete.
        const float frozen = value.v;
        // Before any tween step has seen it gone: Complete must not reach the freed target.
        tweens().Complete(armed.id);
        EXPECT_FALSE(tweens().IsActive(armed.id));
        Frames(4, 0.25);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(value.v, frozen);
        // Does nothing if the checks passed. Had one failed, the test would go on, and this stops
        // the tween from writing to value after the iteration ends.
        tweens().Kill(armed.id);
    }
    // Also covers tweens held by the sequences, whose ids were not kept.
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteAnything) {
    // Holds the values, handles and counters of one case, so that callbacks can capture the World
    // by reference and look up a handle when they run. That matters where a setter uses ta, which
    // is assigned only after Make returns.
    struct World {
        Value a, b;
        Tween ta, tb;
        Sequence seq;
        int aDone = 0, bDone = 0, seqDone = 0;

        /// A linear tween of `value` whose setter also runs `also`.
        Tween Make(Value& value, double duration, std::function<void()> also = nullptr) {
            return Tweens::To([&value] { return value.v; },
                              [&value, also](float v) {
                                  value.v = v;
                                  if (also) also();
                              },
                              1.0f, duration)
                .SetEase(Ease::Linear);
        }
        // Cases that build a alone call this too, so OnComplete on the default handles tb and seq
        // must have no effect.
        void Count() {
            ta.OnComplete([this] { ++aDone; });
            tb.OnComplete([this] { ++bDone; });
            seq.OnComplete([this] { ++seqDone; });
        }
        /// a (0.5 s) then b (0.5 s) in one sequence, their setters also running `aAlso` and
        /// `bAlso`.
        void Chain(std::function<void()> aAlso = nullptr, std::function<void()> bAlso = nullptr) {
            ta = Make(a, 0.5, std::move(aAlso));
            tb = Make(b, 0.5, std::move(bAlso));
            // The handles stay in use after the append, so callbacks can still act on a tween
            // inside the sequence.
            seq = Sequence::Create().Append(ta).Append(tb);
            Count();
        }
    };
    struct Case {
        const char* name;
        std::function<void(World&)> build;
        int aDone, bDone, seqDone;
        float a, b;
    };
    const Case cases[] = {
        {"a's completion kills a",
         [](World& w) {
             w.ta = w.Make(w.a, 0.5).OnComplete([&w] {
                 ++w.aDone;
                 w.ta.Kill();
             });
         },
         1, 0, 0, 1, 0},
        {"a's completion completes a",
         [](World& w) {
             w.ta = w.Make(w.a, 0.5).OnComplete([&w] {
                 ++w.aDone;
                 w.ta.Complete();
             });
         },
         1, 0, 0, 1, 0},
        {"a's setter completes a",
         [](World& w) {
             // Complete writes the end value through this same setter, which calls Complete again.
             // The tween must still complete exactly once.
             w.ta = w.Make(w.a, 0.5, [&w] { w.ta.Complete(); });
             w.Count();
         },
         1, 0, 0, 1, 0},
        {"a's setter kills a",
         [](World& w) {
             // The first frame writes 0.5 and then kills, so a stays there uncompleted.
             w.ta = w.Make(w.a, 0.5, [&w] { w.ta.Kill(); });
             w.Count();
         },
         0, 0, 0, 0.5f, 0},
        {"a's completion completes b, which runs later in the frame",
         [](World& w) {
             w.ta = w.Make(w.a, 0.5);
             w.tb = w.Make(w.b, 1.0);
             w.Count();
             // Replaces the counter set by Count, which is why this one counts too; if both ran,
             // aDone would be 2.
             w.ta.OnComplete([&w] {
                 ++w.aDone;
                 w.tb.Complete();
             });
         },
         1, 1, 0, 1, 1},
        {"a's completion kills b before b's step",
         [](World& w) {
             w.ta = w.Make(w.a, 0.5).OnComplete([&w] {
                 ++w.aDone;
                 w.tb.Kill();
             });
             // Made after a, so it steps after a. Frame 1 takes b to 0.25, and in frame 2 a's
             // completion kills it before its turn; stepping b first would leave 0.5.
             w.tb = w.Make(w.b, 1.0);
         },
         1, 0, 0, 1, 0.25f},
        {"a's completion completes its sequence",
         [](World& w) {
             w.Chain();
             // Completing the sequence from here must run b to its end and complete it, without
             // completing a a second time while its callback is still running.
             w.ta.OnComplete([&w] {
                 ++w.aDone;
                 w.seq.Complete();
             });
         },
         1, 1, 1, 1, 1},
        {"a's completion kills its sequence",
         [](World& w) {
             w.Chain();
             w.ta.OnComplete([&w] {
                 ++w.aDone;
                 w.seq.Kill();
             });
         },
         1, 0, 0, 1, 0},
        {"b's setter completes its sequence",
         [](World& w) { w.Chain(nullptr, [&w] { w.seq.Complete(); }); }, 1, 1, 1, 1, 1},
        {"a sequence callback completes the sequence",
         [](World& w) {
             w.Chain();
             // Fires half way through a, so the jump to the end has to complete a, b and the
             // sequence once each.
             w.seq.InsertCallback(0.25, [&w] { w.seq.Complete(); });
         },
         1, 1, 1, 1, 1},
        {"the sequence's completion completes and kills it",
         [](World& w) {
             w.Chain();
             w.seq.OnComplete([&w] {
                 ++w.seqDone;
                 w.seq.Complete();
                 w.seq.Kill();
             });
         },
         1, 1, 1, 1, 1},
        {"b's completion completes b inside its sequence",
         [](World& w) {
             w.Chain();
             w.tb.OnComplete([&w] {
                 ++w.bDone;
                 w.tb.Complete();
             });
         },
         1, 1, 1, 1, 1},
        {"a's setter kills a inside its sequence", [](World& w) { w.Chain([&w] { w.ta.Kill(); }); },
         0, 1, 1, 0.5f, 1},
        {"b's completion kills its sequence at its end",
         [](World& w) {
             // The kill falls between b's completion and the sequence's, so b counts and the
             // sequence does not. In the case above, a alone is killed at 0.5 and the sequence
             // carries on to b and completes.
             w.Chain();
             w.tb.OnComplete([&w] {
                 ++w.bDone;
                 w.seq.Kill();
             });
         },
         1, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        c.build(w);
        // Two seconds outlast the longest build, which takes 1 s. The active count below then
        // confirms that no tween is left with references to this World.
        Frames(8, 0.25);
        EXPECT_EQ(w.aDone, c.aDone);
        EXPECT_EQ(w.bDone, c.bDone);
        EXPECT_EQ(w.seqDone, c.seqDone);
        EXPECT_FLOAT_EQ(w.a.v, c.a);
        EXPECT_FLOAT_EQ(w.b.v, c.b);
        EXPECT_EQ(tweens().activeCount(), 0u);
    }
}

}  // namespace
}  // namespace engine
