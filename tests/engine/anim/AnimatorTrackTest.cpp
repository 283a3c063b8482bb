/*
 * Drives an Animator through short clips and reads the animated properties back from real
 * components: transforms, UI graphics, canvas groups, sprites, meshes and the active flag. Each
 * test keys tracks on a clip, wraps it with OneState, attaches it through Animated, advances it
 * with Frames and compares the values it finds. Children and components are added after Animated
 * but before the first step, so tracks have to find their targets even when these appear that
 * late. Where one test runs several cases, Restart comes before each, and the motion test also
 * sets a shared service that it puts back at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/MotionPreference.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

using animtest::AnimFixture;

// Adds nothing to AnimFixture; it gives these tests a suite name of their own.
class AnimatorTracks : public AnimFixture {};

// Every kind of track writes its property on the object its path names, at the state's time;
// an alpha track leaves the colour's other channels alone.
TEST_F(AnimatorTracks, WriteTheirPropertyOnTheNamedChild) {
    // One row per property. `key` puts the track on a fresh clip, `prepare` adds the component
    // that holds the property, and `read` packs the property into a vec4, padding with zeros, so
    // that one loop can compare floats, vectors, colours and flags alike.
    struct Case {
        const char* name;
        std::function<void(AnimationClip&)> key;  // keys 0 → 1 s on "Panel/Title"
        std::function<void(GameObject&)> prepare;
        std::function<glm::vec4(GameObject&)> read;
        // Expected after one frame of 0.25 s. Between keys at 0 and 1 s that is a + (b - a) *
        // 0.25, so a size delta from (100, 100) to (500, 300) gives (200, 150).
        glm::vec4 atQuarter;
    };
    // Dereferences the lookup unchecked, so a row that uses it must add a RectTransform in its
    // `prepare`.
    const auto rect = [](GameObject& o) -> RectTransform& {
        return *o.GetComponent<RectTransform>();
    };
    const std::vector<Case> cases = {
        {"local position",
         [](AnimationClip& c) {
             c.Track<Property::LocalPosition>("Panel/Title").Key(0, {0, 0, 0}).Key(1, {4, 8, -4});
         },
         [](GameObject&) {},
         [](GameObject& o) { return glm::vec4(o.transform().localPosition(), 0); },
         {1, 2, -1, 0}},
        {"local scale",
         [](AnimationClip& c) {
             c.Track<Property::LocalScale>("Panel/Title").Key(0, glm::vec3(0)).Key(1, glm::vec3(2));
         },
         [](GameObject&) {},
         [](GameObject& o) { return glm::vec4(o.transform().localScale(), 0); },
         {0.5f, 0.5f, 0.5f, 0}},
        {"local euler angles",
         [](AnimationClip& c) {
             // A quarter of the way to 180 degrees is 45.
             c.Track<Property::LocalEulerAngles>("Panel/Title")
                 .Key(0, {0, 0, 0})
                 .Key(1, {0, 0, 180});
         },
         [](GameObject&) {},
         [](GameObject& o) { return glm::vec4(o.transform().localEulerAngles(), 0); },
         {0, 0, 45, 0}},
        {"anchored position",
         [](AnimationClip& c) {
             // Keys may run downwards: 2000 - 2000 * 0.25 = 1500.
             c.Track<Property::AnchoredPosition>("Panel/Title").Key(0, {0, 2000}).Key(1, {0, 0});
         },
         [](GameObject& o) { o.AddComponent<RectTransform>(); },
         [rect](GameObject& o) { return glm::vec4(rect(o).anchoredPosition(), 0, 0); },
         {0, 1500, 0, 0}},
        {"size delta",
         [](AnimationClip& c) {
             c.Track<Property::SizeDelta>("Panel/Title").Key(0, {100, 100}).Key(1, {500, 300});
         },
         [](GameObject& o) { o.AddComponent<RectTransform>(); },
         [rect](GameObject& o) { return glm::vec4(rect(o).sizeDelta(), 0, 0); },
         {200, 150, 0, 0}},
        {"image colour",
         [](AnimationClip& c) {
             // A colour track drives all four channels together, alpha included; blue is keyed 0
             // at both ends and so stays 0.
             c.Track<Property::GraphicColor>("Panel/Title")
                 .Key(0, {0, 0, 0, 0})
                 .Key(1, {1, 1, 0, 1});
         },
         [](GameObject& o) { o.AddComponent<Image>(); },
         [](GameObject& o) { return o.GetComponent<Image>()->color(); },
         {0.25f, 0.25f, 0, 0.25f}},
        {"text alpha",
         [](AnimationClip& c) {
             c.Track<Property::GraphicAlpha>("Panel/Title").Key(0, 0.0f).Key(1, 1.0f);
         },
         [](GameObject& o) {
             // The three colour channels differ from each other and from 0 and 1, so a track that
             // overwrote or mixed them up would show. Alpha starts at 1, which means the expected
             // 0.25 can only come from the track.
             o.AddComponent<Text>().SetColor({0.2f, 0.4f, 0.6f, 1});
         },
         [](GameObject& o) { return o.GetComponent<Text>()->color(); },
         {0.2f, 0.4f, 0.6f, 0.25f}},
        {"canvas group alpha",
         [](AnimationClip& c) {
             c.Track<Property::CanvasGroupAlpha>("Panel/Title").Key(0, 1.0f).Key(1, 0.0f);
         },
         [](GameObject& o) { o.AddComponent<CanvasGroup>(); },
         [](GameObject& o) { return glm::vec4(o.GetComponent<CanvasGroup>()->alpha(), 0, 0, 0); },
         {0.75f, 0, 0, 0}},
        {"sprite colour",
         [](AnimationClip& c) {
             c.Track<Property::SpriteColor>("Panel/Title")
                 .Key(0, {1, 1, 1, 1})
                 .Key(1, {1, 0, 0, 1});
         },
         [](GameObject& o) { o.AddComponent<SpriteRenderer>(); },
         [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color(); },
         {1, 0.75f, 0.75f, 1}},
        {"sprite alpha",
         [](AnimationClip& c) {
             // The last key is 0.4, not 1, so the expected alpha is 0.4 * 0.25 = 0.1.
             c.Track<Property::SpriteAlpha>("Panel/Title").Key(0, 0.0f).Key(1, 0.4f);
         },
         [](GameObject& o) {
             o.AddComponent<SpriteRenderer>().SetColor({0, 1, 0, 1});
         },
         [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color(); },
         {0, 1, 0, 0.1f}},
        {"mesh colour",
         [](AnimationClip& c) {
             c.Track<Property::MeshColor>("Panel/Title").Key(0, {0, 0, 1, 1}).Key(1, {0, 0, 1, 0});
         },
         [](GameObject& o) { o.AddComponent<MeshRenderer>(); },
         [](GameObject& o) { return o.GetComponent<MeshRenderer>()->material().color(); },
         {0, 0, 1, 0.75f}},
        {"mesh alpha",
         [](AnimationClip& c) {
             c.Track<Property::MeshAlpha>("Panel/Title").Key(0, 1.0f).Key(1, 0.0f);
         },
         [](GameObject& o) {
             // The colour is set on the renderer's own material, the same one `read` looks at, and
             // red and blue must still be 1 afterwards.
             o.AddComponent<MeshRenderer>().material().SetColor({1, 0, 1, 1});
         },
         [](GameObject& o) { return o.GetComponent<MeshRenderer>()->material().color(); },
         {1, 0, 1, 0.75f}},
        {"active flag",
         [](AnimationClip& c) {
             // A flag has no values in between: at 0.25 s the key at 0.2 has been passed, so it is
             // true and reads as 1.
             c.Track<Property::Active>("Panel/Title").Key(0, false).Key(0.2, true);
         },
         [](GameObject&) {},
         [](GameObject& o) { return glm::vec4(o.activeSelf() ? 1 : 0, 0, 0, 0); },
         {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        auto clip = std::make_shared<AnimationClip>(1.0);
        c.key(*clip);
        Animator& animator = Animated(OneState(clip), {});
        // A decoy of the same name one level up must not be taken for the nested child.
        GameObject& decoy = animator.gameObject().AddChild("Title");
        // The decoy gets the same components as the real target, because `read` dereferences them
        // on both objects.
        c.prepare(decoy);
        GameObject& title = animator.gameObject().AddChild("Panel").AddChild("Title");
        c.prepare(title);
        // Taken before the first step, so it holds what `prepare` left and not something the
        // animator wrote.
        const glm::vec4 untouched = c.read(decoy);
        Frames(1, 0.25);
        const glm::vec4 v = c.read(title);
        // The tolerance absorbs float rounding, for instance in angles; the decoy below is
        // compared exactly, since nothing should write to it at all.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.atQuarter[i], 1e-4f) << "lane " << i;
        const glm::vec4 d = c.read(decoy);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d[i], untouched[i]) << "decoy lane " << i;
    }
}

// Rebind writes the default state's first pose at once; a track whose object is missing or
// later destroyed is passed over.
TEST_F(AnimatorTracks, RebindWritesTheFirstPoseAndMissingTargetsArePassedOver) {
    auto clip = std::make_shared<AnimationClip>(1.0);
    // An empty path means the animator's own object. Its y falls from 5 to 0 over the second,
    // which lets each later check tell the state's time from the height.
    clip->Track<Property::LocalPosition>("").Key(0, {0, 5, 0}).Key(1, {0, 0, 0});
    clip->Track<Property::LocalPosition>("Gone").Key(0, {1, 1, 1});
    clip->Track<Property::CanvasGroupAlpha>("").Key(0, 1.0f);  // no CanvasGroup on it
    // With a single key there is nothing to blend towards, so the scale is 2 at 0.5 s as well.
    clip->Track<Property::LocalScale>("Doomed").Key(0, glm::vec3(2));
    Animator& animator = Animated(OneState(clip), {});
    GameObject& doomed = animator.gameObject().AddChild("Doomed");
    Frames(1, 0.5);
    EXPECT_FLOAT_EQ(animator.transform().localPosition().y, 2.5f);
    EXPECT_EQ(doomed.transform().localScale(), glm::vec3(2));
    // No frame runs between this call and the next check, so the 5.0 has to be written by Rebind
    // itself.
    animator.Rebind();
    EXPECT_FLOAT_EQ(animator.transform().localPosition().y, 5.0f);
    // By now the track has already written to this object. The next step must skip it and still
    // move the root: 0.25 s after the Rebind, y is 5 - 5 * 0.25 = 3.75.
    GameObject::Destroy(doomed);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(animator.transform().localPosition().y, 3.75f);
}

// A clip's moving tracks play while motion is full and its still ones while it is reduced,
// switching at the next step when the preference changes; its events keep their frames.
TEST_F(AnimatorTracks, MotionPreferenceChoosesMovingOrStillTracks) {
    // EventClip fills in the names of the events it adds; Animated gets them below so that the
    // events are logged.
    std::vector<std::string> names;
    auto clip = EventClip(1.0, false, {0.25, 1.0}, &names);
    clip->Track<Property::LocalScale>("")
        .FullMotionOnly()
        .Key(0, glm::vec3(0))
        .Key(1, glm::vec3(1));
    clip->Track<Property::CanvasGroupAlpha>("").ReducedMotionOnly().Key(0, 0.0f).Key(1, 1.0f);
    clip->Track<Property::LocalPosition>("").Key(0, {0, 0, 0}).Key(1, {0, 4, 0});
    // A variant that never plays leaves its property at the default of 1. One that is switched off
    // leaves the last value it wrote: with full then reduced, scale stays at 0.25 from the first
    // frame while alpha is written as 0.5 in the second.
    struct Case {
        bool reducedFirst;
        bool reducedLater;
        glm::vec3 scaleAtHalf;  // after 2 frames of 0.25 s
        float alphaAtHalf;
    };
    const Case cases[] = {
        {false, false, glm::vec3(0.5f), 1.0f},
        {true, true, glm::vec3(1.0f), 0.5f},
        // Switched after the first frame: the other variant's tracks take over.
        {false, true, glm::vec3(0.25f), 0.5f},
        {true, false, glm::vec3(0.5f), 0.25f},
    };
    // Fetched once and used after every Restart, so the service has to outlive a Restart.
    MotionPreference& motion = runtime.Service<MotionPreference>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reducedFirst ? "reduced" : "full") + " then " +
                     (c.reducedLater ? "reduced" : "full"));
        Restart();
        motion.reduced = c.reducedFirst;
        Animator& animator = Animated(OneState(clip), names);
        animator.gameObject().AddComponent<CanvasGroup>();
        Frames(1, 0.25);
        motion.reduced = c.reducedLater;
        Frames(1, 0.25);
        // Exact comparison works here because 0.25 and 0.5 have exact float values.
        EXPECT_EQ(animator.transform().localScale(), c.scaleAtHalf);
        EXPECT_FLOAT_EQ(animator.GetComponent<CanvasGroup>()->alpha(), c.alphaAtHalf);
        EXPECT_FLOAT_EQ(animator.transform().localPosition().y, 2.0f);  // plays either way
        // Brings the total to four frames of 0.25 s, exactly the clip's 1 s, so the event at 1.0
        // fires in frame 4 whichever variant is playing.
        Frames(2, 0.25);
        EXPECT_EQ(Relative(), (std::vector<std::string>{"e0.25@1", "e1@4"}));
    }
    // Leaves the preference at full whatever the last row of the table set.
    motion.reduced = false;
}

}  // namespace
}  // namespace engine
