/*
 * Builds sequences of tweens and callbacks, steps the clock by fixed deltas and checks the
 * animated values and the frame in which each callback runs. Append places an item at the end of
 * the timeline, Join at the start of the tween placed last, and Insert at a given time. A moment
 * that falls between two frames takes effect in the later one, which is how the expected frame
 * numbers follow from the durations. Further tests cover finishing early, killing, looping, which
 * tweens a sequence accepts and the reuse of freed sequences.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

/// Records named moments with the frame they happen in.
struct Recorder {
    std::vector<std::pair<std::string, uint64_t>> events;
    // Held by reference, so the runtime has to outlive the recorder.
    Runtime& runtime;

    // The callback copies the name but keeps a pointer to this recorder, which must therefore stay
    // in place until the sequence has run its last callback.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.emplace_back(name, runtime.clock().frameCount()); };
    }
};

using SequenceTest = TweenFixture;

/// The player's clear animation: rise, stretch and a full turn, a pause, then shrink to a
/// line while shooting up.
class ClearAnimationTest : public TweenFixture {
  protected:
    void SetUp() override {
        Transform& t = root.transform();
        t.SetPosition({0, 1, 0});
        // The rise, stretch and turn take 32 frames and the pause 4, so the shrink starts at frame
        // 36 and ends at 48. The last rise is joined to the shrink and shorter, ending at frame
        // 44; completion waits for the longer of the two.
        clear = Sequence::Create()
                    .Append(Tweens::MoveYBy(t, 2.0f, 0.53333336f))
                    .Join(Tweens::ScaleTo(t, glm::vec3(0.4f, 2, 0.4f), 0.53333336f))
                    .Join(Tweens::LocalRotateBy(t, glm::vec3(0, 360, 0), 0.53333336f))
                    .AppendInterval(0.06666667f)
                    .Append(Tweens::ScaleTo(t, glm::vec3(0, 2, 0), 0.2f))
                    .Join(Tweens::MoveYBy(t, 4.0f, 0.13333334f).SetEase(Ease::InBack))
                    .OnComplete([this] { completedAt.push_back(frame()); });
    }

    GameObject& root = GameObject::Create("player");
    Sequence clear;
    std::vector<uint64_t> completedAt;
};

TEST_F(ClearAnimationTest, PlaysItsTableFrameByFrame) {
    struct Pose {
        int frame;
        float y;
        glm::vec3 scale;
        float turn;  // degrees about the vertical axis
    };
    // Default ease (out-quad) except the last rise; 0.6 s is frame 36.
    const Pose poses[] = {
        {8, 1.875f, {0.7375f, 1.4375f, 0.7375f}, 157.5f},
        {16, 2.5f, {0.55f, 1.75f, 0.55f}, 270},
        {31, 2.998047f, {0.400586f, 1.999023f, 0.400586f}, 359.6484f},
        {32, 3, {0.4f, 2, 0.4f}, 0},
        {36, 3, {0.4f, 2, 0.4f}, 0},
        {42, 3.730361f, {0.1f, 2, 0.1f}, 0},
        {44, 7, {0.044444f, 2, 0.044444f}, 0},
        {47, 7, {0.002778f, 2, 0.002778f}, 0},
        {48, 7, {0, 2, 0}, 0},
    };
    Transform& t = root.transform();
    for (const Pose& p : poses) {
        // Poses hold absolute frame numbers, so they must be listed in rising order and only the
        // difference is stepped.
        Frames(p.frame - static_cast<int>(frame()));
        SCOPED_TRACE(p.frame);
        EXPECT_NEAR(t.position().y, p.y, 1e-4f);
        EXPECT_NEAR(t.localScale().x, p.scale.x, 1e-4f);
        EXPECT_NEAR(t.localScale().y, p.scale.y, 1e-4f);
        EXPECT_NEAR(t.localScale().z, p.scale.z, 1e-4f);
        const glm::quat expected = Transform::FromEuler({0, p.turn, 0});
        // A quaternion and its negative stand for the same rotation, so the absolute dot product
        // is compared with 1. This also lets the full turn of 360 degrees match the 0 in the
        // table.
        EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), expected)), 1.0f, 1e-5f);
        // The sequence is already inactive in the frame that completes it, not one frame later.
        EXPECT_EQ(clear.IsActive(), p.frame < 48);
    }
    EXPECT_EQ(completedAt, std::vector<uint64_t>{48});
    // Further frames must not complete it again, and neither the sequence nor its tweens may
    // remain in the active count.
    Frames(10);
    EXPECT_EQ(completedAt, std::vector<uint64_t>{48});
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(SequenceTest, JoinedTweensWithDelaysOverlapAndReadTheirStartWhenReached) {
    // Scale over 0.2 s; joined, fade over 0.1 s after 0.1 s; joined, the same on a second
    // sprite, whose alpha changes before the sequence reaches its fade.
    GameObject& goal = GameObject::Create("goal");
    auto& first = goal.AddChild("first").AddComponent<SpriteRenderer>();
    auto& second = goal.AddChild("second").AddComponent<SpriteRenderer>();
    uint64_t doneAt = 0;
    Sequence::Create()
        .Append(Tweens::ScaleTo(goal.transform(), glm::vec3(6.4f, 1, 6.4f), 0.2)
                    .SetEase(Ease::OutCubic))
        .Join(RenderTweens::FadeTo(first, 0, 0.1).SetDelay(0.1))
        .Join(RenderTweens::FadeTo(second, 0, 0.1).SetDelay(0.1))
        .OnComplete([&] { doneAt = frame(); });
    Frames(3);
    // Done at 0.05 s, ahead of the fade's start at 0.1 s. Had the fade read its start value at
    // creation, it would run from 1 and give 0.25 rather than 0.2 at the half-way check.
    second.SetColor({1, 1, 1, 0.8f});
    Frames(3);  // 0.1 s
    // Out-cubic at half time is 0.875: 1 + 5.4 * 0.875 = 5.725.
    EXPECT_NEAR(goal.transform().localScale().x, 5.725f, 1e-4f);
    EXPECT_FLOAT_EQ(first.color().a, 1);
    EXPECT_FLOAT_EQ(second.color().a, 0.8f);
    Frames(3);  // 0.15 s: half way through the fades
    // Out-quad at half time is 0.75, which leaves a quarter of each starting alpha: 0.25 of 1 and
    // 0.2 of 0.8.
    EXPECT_NEAR(first.color().a, 0.25f, 1e-5f);
    EXPECT_NEAR(second.color().a, 0.2f, 1e-5f);
    Frames(3);  // 0.2 s
    EXPECT_EQ(first.color().a, 0);
    EXPECT_EQ(second.color().a, 0);
    EXPECT_EQ(goal.transform().localScale(), glm::vec3(6.4f, 1, 6.4f));
    EXPECT_EQ(doneAt, 12u);
}

TEST_F(SequenceTest, PlacesTweensAndCallbacksOnItsTimeline) {
    struct Case {
        const char* name;
        double dt;
        std::function<Sequence(std::array<Value, 4>&, Recorder&)> build;
        std::vector<std::pair<std::string, uint64_t>> events;  // frames counted from creation
    };
    // Events that share a frame are listed in the order they must run: a tween's own completion,
    // then a callback appended behind it, then the completion of the sequence.
    const Case cases[] = {
        {"button release",
         FRAME,
         [](std::array<Value, 4>& v, Recorder& r) {
             // The sound waits for the longer of the joined tweens, 0.2 s or frame 12. The end at
             // 0.34 s is 20.4 frames, so it falls in frame 21.
             return Sequence::Create()
                 .Append(v[0].To(0, 0.1).OnComplete(r.Mark("text faded")))
                 .Join(v[1].To(1, 0.2).SetEase(Ease::OutBack).OnComplete(r.Mark("filled")))
                 .AppendCallback(r.Mark("sound"))
                 .AppendInterval(0.14)
                 .OnComplete(r.Mark("post hook"));
         },
         {{"text faded", 6}, {"filled", 12}, {"sound", 12}, {"post hook", 21}}},
        {"title entrance",
         FRAME,
         [](std::array<Value, 4>& v, Recorder& r) {
             // The mask goes off at 1.36 s, which is 81.6 frames and so frame 82, and on again at
             // 1.46 s, 87.6 frames and so frame 88.
             return Sequence::Create()
                 .Append(v[0].To(300, 0.6).OnComplete(r.Mark("upper in")))
                 .Join(v[1].To(0, 0.6).OnComplete(r.Mark("lower in")))
                 .AppendInterval(0.4)
                 .Append(v[2].To(1, 0.2).OnComplete(r.Mark("cover grown")))
                 .AppendCallback(r.Mark("swap texts"))
                 .AppendInterval(0.16)
                 .AppendCallback(r.Mark("mask off"))
                 .AppendInterval(0.1)
                 .AppendCallback(r.Mark("mask on"))
                 .OnComplete(r.Mark("buttons unlocked"));
         },
         {{"upper in", 36},
          {"lower in", 36},
          {"cover grown", 72},
          {"swap texts", 72},
          {"mask off", 82},
          {"mask on", 88},
          {"buttons unlocked", 88}}},
        {"insert, join after an insert, and append after both",
         0.05,
         [](std::array<Value, 4>& v, Recorder& r) {
             // Join lines up with the tween inserted at 0.5 s and ends at 0.6 s, frame 12. Append
             // goes behind the latest end so far, 0.75 s, although a callback was placed at 0.3 s
             // in between; it ends at 0.85 s, frame 17.
             return Sequence::Create()
                 .Insert(0.5, v[0].To(1, 0.25).OnComplete(r.Mark("inserted")))
                 .Join(v[1].To(1, 0.1).OnComplete(r.Mark("joined")))
                 .InsertCallback(0.3, r.Mark("callback"))
                 .Append(v[2].To(1, 0.1).OnComplete(r.Mark("appended")))
                 .Insert(0, v[3].To(1, 0.2).OnComplete(r.Mark("first")))
                 .OnComplete(r.Mark("done"));
         },
         {{"first", 4},
          {"callback", 6},
          {"joined", 12},
          {"inserted", 15},
          {"appended", 17},
          {"done", 17}}},
        {"a tween's delay offsets it inside the sequence",
         0.1,
         [](std::array<Value, 4>& v, Recorder& r) {
             // The delay counts as part of the tween's place: it ends at 0.3 + 0.2 = 0.5 s, and
             // the joined tween starts at 0 with the delay, not after it.
             return Sequence::Create()
                 .Append(v[0].To(1, 0.2).SetDelay(0.3).OnComplete(r.Mark("delayed")))
                 .Join(v[1].To(1, 0.1).OnComplete(r.Mark("joined")))
                 .AppendCallback(r.Mark("after"))
                 .OnComplete(r.Mark("done"));
         },
         {{"joined", 1}, {"delayed", 5}, {"after", 5}, {"done", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values and recorder are declared before the sequence that refers to them, and the 120
        // frames below outlast the longest case, which needs 88.
        std::array<Value, 4> values;
        Recorder recorder{{}, runtime};
        // The cases share one running clock, so the expected frames are shifted by the frame each
        // sequence was created in.
        const uint64_t k = frame();
        Sequence sequence = c.build(values, recorder);
        Frames(120, c.dt);
        std::vector<std::pair<std::string, uint64_t>> expected = c.events;
        for (auto& event : expected) event.second += k;
        EXPECT_EQ(recorder.events, expected);
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftAtOnce) {
    // With 0 the sequence has not played a single frame yet, with 3 it is in the middle of the
    // fades; Complete must give the same result for both.
    for (const int framesBefore : {0, 3}) {
        SCOPED_TRACE(framesBefore);
        auto& button = GameObject::Create("back").AddComponent<Image>();
        auto& text = GameObject::Create("text").AddComponent<Image>();
        button.SetColor({1, 1, 1, 0});
        text.SetColor({1, 1, 1, 0});
        int calls = 0, completions = 0;
        Sequence fadeIn = Sequence::Create()
                              .Append(UiTweens::FadeTo(button, 1, 0.2))
                              .Join(UiTweens::FadeTo(text, 1, 0.2))
                              .AppendInterval(0.1)
                              .AppendCallback([&] { ++calls; })
                              .OnComplete([&] { ++completions; });
        Frames(framesBefore);
        fadeIn.Complete();
        EXPECT_EQ(button.color().a, 1);
        EXPECT_EQ(text.color().a, 1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(fadeIn.IsActive());
        // A marker value: if the finished sequence still wrote to the button, by playing on or
        // through the second Complete, the alpha would return to 1.
        button.SetColor({1, 1, 1, 0.5f});
        Frames(30);
        fadeIn.Complete();
        EXPECT_EQ(button.color().a, 0.5f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SequenceTest, AKilledBumpStaysWhereItStandsAndANewOneStartsFromThere) {
    Transform& rig = GameObject::Create("rig").transform();
    int completions = 0;
    // Both moves are relative, so a bump that plays to its end returns to the height it started
    // from, wherever that was.
    const auto bump = [&] {
        return Sequence::Create()
            .Append(Tweens::MoveYBy(rig, 0.3f, 0.01))
            .Append(Tweens::MoveYBy(rig, -0.3f, 0.2))
            .OnComplete([&] { ++completions; });
    };
    Sequence first = bump();
    Frames(2);
    const float stood = rig.position().y;
    // Two frames are 0.03333 s. The first move uses 0.01 s and the rest carries over into the
    // second: 0.02333 / 0.2 = 0.11667, eased by out-quad to 0.21972, so 0.3 * (1 - 0.21972) =
    // 0.23408.
    EXPECT_NEAR(stood, 0.234083f, 1e-5f);
    first.Kill();
    // Long enough for the whole bump to have ended, so neither movement nor completion can have
    // come from the killed one.
    Frames(20);
    EXPECT_EQ(rig.position().y, stood);
    EXPECT_EQ(completions, 0);

    const uint64_t k = frame();
    Sequence second = bump();
    Frames(1);
    // After one frame the new bump is near its top, about 0.28 above where the old one stopped.
    EXPECT_GT(rig.position().y, stood + 0.2f);
    Frames(11);
    EXPECT_TRUE(second.IsActive());
    Frames(1);  // 0.21 s is within frame 13
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(frame(), k + 13);
    EXPECT_NEAR(rig.position().y, stood, 1e-6f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, LoopsRewindOrPlayBackwards) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> values;  // 0 to 1 then 1 to 2, 0.5 s each, at frames of 0.25 s
        int calls;                  // of the callback at 0.25 s, once per cycle
        int completedAt;            // 0: still running after the listed frames
    };
    // Four frames make a cycle. With Restart, frame 4 already shows the start of the next cycle, 0
    // rather than 2, and only the last cycle stays at its end. Yoyo shows 2 there and ends at 0,
    // passing the callback's time in frame 1 and, going backwards, in frame 7. The endless case
    // passes it in frames 1, 5 and 9.
    const Case cases[] = {
        {2, LoopType::Restart, {0.5f, 1, 1.5f, 0, 0.5f, 1, 1.5f, 2}, 2, 8},
        {2, LoopType::Yoyo, {0.5f, 1, 1.5f, 2, 1.5f, 1, 0.5f, 0}, 2, 8},
        {-1, LoopType::Restart, {0.5f, 1, 1.5f, 0, 0.5f, 1, 1.5f, 0, 0.5f}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : ""));
        Value value;
        int calls = 0;
        uint64_t doneAt = 0;
        const uint64_t k = frame();
        Sequence sequence = Sequence::Create()
                                .Append(value.To(1, 0.5).SetEase(Ease::Linear))
                                .Append(value.To(2, 0.5).SetEase(Ease::Linear))
                                .InsertCallback(0.25, [&] { ++calls; })
                                .SetLoops(c.loops, c.type)
                                .OnComplete([&] { doneAt = frame(); });
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frames(1, 0.25);
            EXPECT_NEAR(value.v, c.values[i], 1e-6f) << "frame " << i + 1;
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(doneAt, c.completedAt ? k + c.completedAt : 0);
        EXPECT_EQ(sequence.IsActive(), c.completedAt == 0);
        // The endless case is still running here, and its tweens and callbacks refer to locals
        // that go away at the end of this pass.
        sequence.Kill();
    }
}

TEST_F(SequenceTest, TakesOnlyFreshTweensAndOnlyWhileBeingBuilt) {
    Value running, owned, late;
    uint64_t runningDone = 0, ownedDone = 0, lateDone = 0, firstDone = 0, secondDone = 0;
    Tween alreadyRunning = running.To(1, 1).OnComplete([&] { runningDone = frame(); });
    // Starts the tween and uses up 0.25 s of its 1 s, so it has three frames left when k is taken.
    Frames(1, 0.25);
    const uint64_t k = frame();

    Tween inFirst = owned.To(1, 0.5).OnComplete([&] { ownedDone = frame(); });
    Sequence first = Sequence::Create()
                         .Append(alreadyRunning)  // ignored: it plays on its own
                         .Append(inFirst)
                         .OnComplete([&] { firstDone = frame(); });
    // Were the delay taken, the tween would end after 1.5 s, at k + 6 instead of k + 2.
    inFirst.SetDelay(1);  // ignored: it belongs to the sequence now
    Sequence::Create()
        .Append(inFirst)  // ignored: already in the first
        .AppendInterval(0.25)
        .OnComplete([&] { secondDone = frame(); });
    Frames(1, 0.25);
    // The first sequence has played a frame by now, so it is closed to additions. The late tween
    // plays on its own from here and ends one frame on, at k + 2; appended, it would have ended at
    // k + 3 and held up the sequence.
    first.Append(late.To(1, 0.25).OnComplete([&] { lateDone = frame(); }));  // too late
    Frames(8, 0.25);

    EXPECT_EQ(runningDone, k + 3);
    EXPECT_EQ(ownedDone, k + 2);
    EXPECT_EQ(firstDone, k + 2);
    // With the second Append ignored only the interval counts, 0.25 s or one frame.
    EXPECT_EQ(secondDone, k + 1);
    EXPECT_EQ(lateDone, k + 2);
}

// Freed sequences hand their item lists on to new ones: a new sequence must start empty, and
// a list handed on must not run what the old sequence held.
TEST_F(SequenceTest, ANewSequenceInheritsNothingFromAFreedOne) {
    Value a, b;
    int oldCalls = 0, newCalls = 0;
    for (int round = 0; round < 3; ++round) {
        // The returned handle is dropped at once; the sequence plays on without it, as the three
        // calls checked below show.
        Sequence::Create()
            .Append(a.To(1, 0.25))
            .AppendCallback([&] { ++oldCalls; })
            .Append(a.To(0, 0.25));
        // The sequence lasts 0.5 s, two frames, and the third gives room for it to be freed before
        // the next round creates another.
        Frames(3, 0.25);  // played out and freed
    }
    ASSERT_EQ(oldCalls, 3);
    // Looping, so a second pass would run any callback left over from before.
    Sequence fresh = Sequence::Create()
                         .Append(b.To(2, 0.5))
                         .AppendCallback([&] { ++newCalls; })
                         .SetLoops(2, LoopType::Restart);
    Frames(1, 0.25);
    EXPECT_NEAR(b.v, 1.5f, 1e-5f);  // out-quad at half way, from 0 to 2
    // Four frames in all are 1 s, two passes of 0.5 s, each ending with one call of the new
    // callback.
    Frames(3, 0.25);
    EXPECT_EQ(newCalls, 2);
    EXPECT_EQ(oldCalls, 3);
    EXPECT_FLOAT_EQ(b.v, 2);
    EXPECT_FALSE(fresh.IsActive());
}

}  // namespace
}  // namespace engine
