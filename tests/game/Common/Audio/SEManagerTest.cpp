/*
 * Plays effects by name, then looks at the pool's sources by index to see which one took each
 * effect. The choice depends on what is already sounding: an idle source is taken first, and
 * priority decides only when none is idle. The tests therefore fill the pool in a known order and
 * use Steps to let shorter clips run out before the call they check. The name recorded for an
 * index outlives its sound, which matters when stopping by name.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "AudioTestRig.h"

using lockstep::SEManager;
using lockstep::test::AudioRig;

namespace {

class SoundPool : public AudioRig {
  protected:
    /// Everything the pool records, to show a call left it untouched.
    auto Snapshot() const {
        // Tuples compare member by member, so one equality check covers the whole pool. The clip
        // is held as a raw pointer, so it matches only if it is the very same clip object.
        std::vector<std::tuple<const engine::AudioClip*, float, int, std::string, bool, bool>>
            entries;
        for (int i = 0; i < POOL; ++i) {
            const engine::AudioSource& s = Source(i);
            entries.emplace_back(s.clip().get(), s.volume(), Priority(i), Name(i), s.isPlaying(),
                                 s.enabled());
        }
        return entries;
    }
};

}  // namespace

TEST_F(SoundPool, IsMadeOnceOnItsOwnObject) {
    ASSERT_EQ(se->sources().size(), static_cast<size_t>(POOL));
    EXPECT_EQ(se->gameObject().GetComponentsInChildren<engine::AudioSource>().size(),
              static_cast<size_t>(POOL));
    for (int i = 0; i < POOL; ++i) {
        EXPECT_EQ(&Source(i).gameObject(), &se->gameObject());
        EXPECT_FALSE(Source(i).playOnAwake());
        EXPECT_EQ(Source(i).outputAudioMixerGroup(), se->mixerGroup);
        EXPECT_EQ(Priority(i), 128);
        EXPECT_EQ(Name(i), "");
    }
    // Counted once the pool exists. The 40 plays that follow run with no frames between them, more
    // than the pool has sources, so later ones have to reuse a source.
    const size_t components = app.runtime().componentCount();
    for (int i = 0; i < 40; ++i) audio->SEPlay(i % 2 ? "jump" : "long", 1.0f, 128);
    EXPECT_EQ(app.runtime().componentCount(), components) << "playing never adds sources";
}

TEST_F(SoundPool, SeventeenthEffectCutsOffSourceZero) {
    for (int i = 0; i < POOL; ++i) audio->SEPlay("long", 1.0f, 128);
    // Moves source 0 off its start, so that a time of 0.0 afterwards proves a restart and not just
    // a source that never advanced.
    Steps(3);
    audio->SEPlay("short", 0.7f, 128);
    EXPECT_EQ(Source(0).clip()->name(), "short");
    EXPECT_EQ(Source(0).time(), 0.0) << "started from its beginning";
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.7f);
    EXPECT_EQ(Name(0), "short");
    for (int i = 1; i < POOL; ++i) {
        EXPECT_EQ(Source(i).clip()->name(), "long");
        EXPECT_TRUE(Source(i).isPlaying());
    }
}

TEST_F(SoundPool, AnIdleSourceIsTakenBeforeAnyBusyOne) {
    for (int i = 0; i < 5; ++i) audio->SEPlay("long", 1.0f, 128);
    audio->SEPlay("short", 1.0f, 128);  // index 5, over after six frames
    for (int i = 6; i < POOL; ++i) audio->SEPlay("long", 1.0f, 128);
    // Six frames end the short clip at index 5 while the long ones play on. All priorities are
    // equal, so a choice by priority alone would give source 0; landing on 5 shows that idleness
    // is looked at first.
    Steps(6);
    ASSERT_FALSE(Source(5).isPlaying());
    audio->SEPlay("jump", 1.0f, 128);
    EXPECT_EQ(Name(5), "jump");
    EXPECT_TRUE(Source(5).isPlaying());
    EXPECT_EQ(Source(0).clip()->name(), "long") << "busy source 0 is left alone";
}

TEST_F(SoundPool, WithEverySourceBusyPriorityPicksTheSource) {
    struct Case {
        std::vector<int> priorities;  // of the effects now playing, by index
        int request;
        int expected;
    };
    // A lower number ranks higher. With source 0 at 200 and a request of 128, source 0 is passed
    // over because 200 is above 128, and source 1 at 128 is taken.
    std::vector<int> source0At200(POOL, 128);
    source0At200[0] = 200;
    std::vector<int> allAt200(POOL, 200);
    // Every source but the last outranks nothing here: 200 is above the request of 128, so the
    // search has to run to the final index, where 100 qualifies.
    std::vector<int> onlyLastLow(POOL, 200);
    onlyLastLow[POOL - 1] = 100;
    const std::vector<Case> cases = {
        {std::vector<int>(POOL, 128), 128, 0},  // equal priority may take over
        {source0At200, 128, 1},
        {allAt200, 128, 0},  // nothing at or below: the first source regardless
        {onlyLastLow, 128, POOL - 1},
        {allAt200, 255, 0},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        // Silencing the pool first makes each case fill it again from index 0, so the priority at
        // position i of the list lands on source i.
        se->Stop("");
        for (int p : cases[c].priorities) audio->SEPlay("long", 1.0f, p);
        // Priority matters only with no idle source left, so the case means nothing unless the
        // whole pool is playing.
        for (int i = 0; i < POOL; ++i) ASSERT_TRUE(Source(i).isPlaying());
        audio->SEPlay("jump", 1.0f, cases[c].request);
        for (int i = 0; i < POOL; ++i) {
            const bool taken = i == cases[c].expected;
            EXPECT_EQ(Name(i), taken ? "jump" : "long") << "case " << c << " index " << i;
            EXPECT_EQ(Priority(i), taken ? cases[c].request : cases[c].priorities[i])
                << "case " << c << " index " << i;
        }
    }
}

TEST_F(SoundPool, AnUnknownNameTouchesNothing) {
    audio->SEPlay("long", 0.5f, 200);
    audio->SEPlay("jump", 0.3f, 128);
    Steps(2);
    const auto before = Snapshot();
    audio->SEPlay("missing", 1.0f, 255);
    audio->SEPlay("Jump", 1.0f, 255);  // names are compared exactly
    audio->SEPlay("", 1.0f, 255);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SoundPool, StopAllDisablesEverySourceUntilChosenAgain) {
    for (int i = 0; i < POOL; ++i) audio->SEPlay("long", 1.0f, 128);
    // An empty name means every source, and it disables them as well as stopping them. The next
    // play must therefore enable the source it picks, and only that one.
    audio->SEStop("");
    for (int i = 0; i < POOL; ++i) {
        EXPECT_FALSE(Source(i).isPlaying());
        EXPECT_FALSE(Source(i).enabled());
    }
    audio->SEPlay("jump", 1.0f, 128);
    EXPECT_TRUE(Source(0).enabled());
    EXPECT_TRUE(Source(0).isPlaying());
    for (int i = 1; i < POOL; ++i) EXPECT_FALSE(Source(i).enabled()) << i;
}

TEST_F(SoundPool, StopByNameStopsOnlyThatNamesSourcesEvenWhenTheyEnded) {
    audio->SEPlay("jump", 1.0f, 128);  // 0
    audio->SEPlay("long", 1.0f, 128);  // 1
    audio->SEPlay("jump", 1.0f, 128);  // 2
    // Sources 0 and 2 are idle now but still carry the name "jump". The next two jumps go back to
    // them, and the long effect after that finds 0 to 2 busy and takes 3.
    Steps(13);                         // both jumps have ended
    audio->SEPlay("jump", 1.0f, 128);  // 0 again: the lowest idle source
    audio->SEPlay("jump", 1.0f, 128);  // 2 again
    audio->SEPlay("long", 1.0f, 128);  // 3
    audio->SEStop("jump");
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_FALSE(Source(2).isPlaying());
    EXPECT_TRUE(Source(1).isPlaying());
    EXPECT_TRUE(Source(3).isPlaying());
    for (int i = 0; i < POOL; ++i) EXPECT_TRUE(Source(i).enabled()) << "stopped, not disabled";
    EXPECT_EQ(Name(0), "jump") << "the name record stays";
    audio->SEStop("nothing played this");
    EXPECT_TRUE(Source(1).isPlaying());
}

TEST_F(SoundPool, SetSourcesEnabledSwitchesEveryPooledSource) {
    audio->SEPlay("long", 1.0f, 128);
    se->SetSourcesEnabled(false);
    for (int i = 0; i < POOL; ++i) EXPECT_FALSE(Source(i).enabled());
    // Disabling a source also ends its playback, so enabling it again leaves it silent until
    // something new is played.
    EXPECT_FALSE(Source(0).isPlaying());
    se->SetSourcesEnabled(true);
    for (int i = 0; i < POOL; ++i) EXPECT_TRUE(Source(i).enabled());
    EXPECT_FALSE(Source(0).isPlaying()) << "enabling restarts nothing";
}
