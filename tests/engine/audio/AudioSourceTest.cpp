/*
 * Checks when an AudioSource counts as playing and where its position stands, by stepping a
 * HeadlessApp and counting frames of 1/60 s. Each test, or each case of a table, creates its app
 * before any object, sets a clip, calls Play and then steps. The clips carry only a length, so the
 * timing rests on game time and not on sample data. The last test covers the length of AudioClip
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessApp.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

std::shared_ptr<const AudioClip> ClipOf(double seconds) {
    return std::make_shared<AudioClip>("clip", seconds);
}

/// Frames run after Play until the source reports it has stopped (capped at `limit`).
int FramesUntilSilent(engine::HeadlessApp& app, AudioSource& source, int limit = 1000) {
    // The cap turns a source that never stops into a wrong frame count instead of an endless loop.
    int frames = 0;
    while (source.isPlaying() && frames < limit) {
        app.Step();
        ++frames;
    }
    return frames;
}

/// Records the frame in which an Invoke of the given delay fires, for comparing with clips.
class DelayProbe : public engine::Component {
  public:
    // Stays 0 until the delay set by Arm has run out.
    uint64_t firedFrame = 0;
    void Arm(double seconds) {
        Invoke([this] { firedFrame = engine::Time::frameCount(); }, seconds);
    }
};

}  // namespace

TEST(AudioSource, PlaysForTheClipLengthOverPitchInGameTime) {
    struct Case {
        double length;
        float pitch;
        int frames;  // at 1/60 s per frame
    };
    // Frames are length / pitch * 60: 0.3 s at pitch 2 takes 9, 0.5 s at pitch 0.5 takes 60, and a
    // clip of a single frame's length ends after 1.
    for (const Case& c :
         {Case{0.3, 1.0f, 18}, Case{0.3, 2.0f, 9}, Case{0.5, 0.5f, 60}, Case{1.0 / 60, 1.0f, 1}}) {
        engine::HeadlessApp app;
        GameObject& object = GameObject::Create("Speaker");
        auto& source = object.AddComponent<AudioSource>();
        auto& probe = object.AddComponent<DelayProbe>();
        source.SetClip(ClipOf(c.length));
        source.SetPitch(c.pitch);
        app.Step();
        const uint64_t playedIn = engine::Time::frameCount();
        source.Play();
        // Armed right after Play with no step in between, so both count from the same frame and
        // their ends can be compared directly.
        probe.Arm(c.length / c.pitch);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(FramesUntilSilent(app, source), c.frames)
            << "length " << c.length << " pitch " << c.pitch;
        EXPECT_EQ(probe.firedFrame, playedIn + static_cast<uint64_t>(c.frames))
            << "a clip ends in the frame a timer of its length fires";
    }
}

TEST(AudioSource, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    engine::HeadlessApp app;
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(ClipOf(0.5));
    source.Play();
    for (int i = 0; i < 10; ++i) app.Step();
    source.Pause();
    // The 10 frames played and these 30 together exceed the clip's 30, so a position that crept on
    // during the pause would reach the end.
    for (int i = 0; i < 30; ++i) app.Step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 10.0 / 60, 1e-9);
    source.UnPause();
    EXPECT_EQ(FramesUntilSilent(app, source), 20) << "the 20 frames left of 30";
}

TEST(AudioSource, PitchChangedWhilePlayingAppliesToWhatIsLeft) {
    engine::HeadlessApp app;
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(ClipOf(1.0));
    source.Play();
    for (int i = 0; i < 30; ++i) app.Step();
    // Half the clip is left after 30 frames; at double pitch that 0.5 s takes 0.25 s, or 15
    // frames. The position itself must not jump when the pitch changes.
    source.SetPitch(2.0f);
    EXPECT_NEAR(source.time(), 0.5, 1e-9);
    EXPECT_EQ(FramesUntilSilent(app, source), 15);
}

TEST(AudioSource, StopAndPlayRestartFromTheBeginning) {
    engine::HeadlessApp app;
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(ClipOf(0.25));
    source.Play();
    for (int i = 0; i < 10; ++i) app.Step();
    // Called while still playing, 10 frames in. The full 15 frames of 0.25 s must follow, not the
    // 5 that were left.
    source.Play();
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_EQ(FramesUntilSilent(app, source), 15) << "Play again cuts off and starts over";
    source.Play();
    app.Step();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    source.UnPause();
    EXPECT_FALSE(source.isPlaying()) << "UnPause does not revive a stopped source";
}

TEST(AudioSource, DisablingOrDeactivatingStopsAndBlocksPlay) {
    engine::HeadlessApp app;
    GameObject& object = GameObject::Create("Speaker");
    auto& source = object.AddComponent<AudioSource>();
    // This test never steps the app, so the clip cannot run out: each stop seen below comes at
    // once from the call before it.
    source.SetClip(ClipOf(5.0));

    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "a disabled source plays nothing";
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying()) << "enabling restarts nothing";

    source.Play();
    // Pausing first matters, because UnPause could otherwise resume from the held position once
    // the object is active again.
    source.Pause();
    object.SetActive(false);
    object.SetActive(true);
    source.UnPause();
    EXPECT_FALSE(source.isPlaying()) << "deactivation ends a paused clip too";

    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "a source on an inactive object plays nothing";
}

TEST(AudioSource, PlayWithoutAClipAndANewClipBothLeaveItSilent) {
    engine::HeadlessApp app;
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.SetClip(ClipOf(1.0));
    source.Play();
    // Another clip object of the same length, set in mid-play, still ends playback.
    source.SetClip(ClipOf(1.0));
    EXPECT_FALSE(source.isPlaying()) << "a new clip stops the old one";
}

TEST(AudioSource, LoopingPlaysOnAndWrapsItsPosition) {
    engine::HeadlessApp app;
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(ClipOf(0.2));
    source.SetLoop(true);
    source.Play();
    for (int i = 0; i < 100; ++i) app.Step();
    EXPECT_TRUE(source.isPlaying());
    // 100 frames are about 1.667 s; eight full loops of 0.2 s take 1.6, leaving a position of
    // about 0.067.
    EXPECT_NEAR(source.time(), 100.0 / 60 - 1.6, 1e-9);
}

TEST(AudioSource, PlayOnAwakeStartsAtTheFirstActivationOnly) {
    engine::HeadlessApp app;
    // The flag is set while the template builds the object, in time for the first activation.
    const engine::Template withFlag("Music", [](GameObject& root) {
        auto& source = root.AddComponent<AudioSource>();
        source.SetClip(ClipOf(5.0));
        source.SetPlayOnAwake(true);
    });
    const engine::Template withoutFlag(
        "Quiet", [](GameObject& root) { root.AddComponent<AudioSource>().SetClip(ClipOf(5.0)); });
    GameObject& music = GameObject::Instantiate(withFlag);
    GameObject& quiet = GameObject::Instantiate(withoutFlag);
    // No step has run since Instantiate, so playback must already have begun inside it.
    EXPECT_TRUE(music.GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(quiet.GetComponent<AudioSource>()->isPlaying()) << "off by default";
    // Going inactive stops the clip, and the second activation does not count as an awake.
    music.SetActive(false);
    music.SetActive(true);
    EXPECT_FALSE(music.GetComponent<AudioSource>()->isPlaying())
        << "reactivation restarts nothing by itself";
}

TEST(AudioClip, LengthFollowsTheSamples) {
    // A quarter of a second's worth of samples, so the length is 0.25 whatever they contain.
    const AudioClip fromSamples("tone", std::vector<float>(AudioClip::SAMPLE_RATE / 4, 0.5f));
    EXPECT_DOUBLE_EQ(fromSamples.length(), 0.25);
    EXPECT_EQ(fromSamples.samples().size(), static_cast<size_t>(AudioClip::SAMPLE_RATE / 4));
    // A negative length is taken as 0.
    const AudioClip fromLength("silent", -1.0);
    EXPECT_EQ(fromLength.length(), 0.0);
    EXPECT_TRUE(fromLength.samples().empty());
}
