/*
 * Checks the audio service through AudioManager's calls and reads the results from the players and
 * sources underneath. AudioRig builds a fresh service for each fixture test; the last test builds
 * its own bare manager, because it needs a game in which no service exists yet. Several checks
 * follow a call without stepping a frame, so they also require that the call takes effect at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AudioTestRig.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using lockstep::AudioManager;
using lockstep::test::AudioRig;

namespace {

using AudioService = AudioRig;

}  // namespace

TEST_F(AudioService, IsRegisteredKeptAcrossScenesAndALaterCopyRemovesItself) {
    EXPECT_EQ(AudioManager::I(), audio);
    EXPECT_EQ(&root->scene(), &app.runtime().scenes().persistentScene());
    // Held by a handle because the copy destroys itself during the next step; the handle then
    // tests false, where a plain pointer would dangle.
    engine::Handle<engine::GameObject> copy = engine::GameObject::Instantiate(Template());
    app.Step();
    EXPECT_FALSE(copy) << "the copy destroyed its own object";
    EXPECT_EQ(AudioManager::I(), audio);
}

TEST_F(AudioService, PublishesEveryEffectRequestBeforePlayingIt) {
    std::vector<std::pair<std::string, float>> heard;
    std::vector<std::string> sourceZeroAtRequest;
    engine::Subscription sub =
        AudioManager::OnSERequest().Subscribe([&](const std::string& name, float volume) {
            heard.emplace_back(name, volume);
            // Read inside the subscriber to catch the order: had the pool been changed first,
            // source 0 would already carry the name "jump".
            sourceZeroAtRequest.push_back(se->lastClipNames()[0]);
        });
    audio->SEPlay("jump", 0.36f, 128);
    audio->SEPlay("missing", 1.0f, 128);
    ASSERT_EQ(heard.size(), 2u) << "unknown names are requests too";
    EXPECT_EQ(heard[0], std::make_pair(std::string("jump"), 0.36f));
    EXPECT_EQ(heard[1].first, "missing");
    EXPECT_EQ(sourceZeroAtRequest[0], "") << "published before the pool changed";
}

TEST_F(AudioService, SoundEnableSilencesBothPlayersAndRestartsNothing) {
    audio->BGMPlay("");
    audio->SEPlay("long", 1.0f, 128);
    ASSERT_TRUE(bgm->IsPlaying());
    audio->SoundEnable(false);
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_TRUE(audio->gameObject().activeInHierarchy()) << "the service itself stays on";

    // A request made while sound is off is dropped, not queued, which the loop after re-enabling
    // confirms.
    audio->SEPlay("long", 1.0f, 128);
    for (int i = 0; i < POOL; ++i) EXPECT_FALSE(Source(i).isPlaying()) << "nothing audible";

    audio->SoundEnable(true);
    EXPECT_FALSE(bgm->IsPlaying()) << "music resumes only when started";
    for (int i = 0; i < POOL; ++i) EXPECT_FALSE(Source(i).isPlaying());
    audio->SEPlay("jump", 1.0f, 128);
    EXPECT_TRUE(Source(0).isPlaying()) << "effects are heard again";
}

TEST_F(AudioService, MusicPlaysTheFirstClipOrTheOneAskedForLast) {
    audio->BGMPlay("");
    EXPECT_EQ(bgm->CurrentSource()->clip()->name(), "theme");
    audio->BGMPlay("boss");
    // Five frames move the playback position off zero, so the later check for 0.0 proves a restart
    // even though the same clip is chosen again.
    Steps(5);
    audio->BGMPlay("");
    EXPECT_EQ(bgm->CurrentSource()->clip()->name(), "boss");
    EXPECT_EQ(bgm->CurrentSource()->time(), 0.0) << "from the beginning";
    audio->BGMStop();
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_FALSE(bgm->CurrentSource()->enabled());
    audio->BGMPlay("missing");
    EXPECT_FALSE(bgm->IsPlaying()) << "a name without a record leaves the music silent";
    EXPECT_TRUE(bgm->CurrentSource()->enabled());
}

TEST_F(AudioService, TransitionPlayCrossFadesToTheNextSource) {
    audio->BGMPlay("theme");
    engine::AudioSource* first = bgm->CurrentSource();
    bgm->TransitionPlay("boss");
    engine::AudioSource* second = bgm->CurrentSource();
    // A cross-fade needs two sources, and CurrentSource moves to the incoming one as soon as the
    // fade begins.
    ASSERT_NE(first, second);
    EXPECT_EQ(second->clip()->name(), "boss");
    EXPECT_EQ(second->volume(), 0.0f);
    Steps(30);
    EXPECT_GT(second->volume(), 0.0f);
    EXPECT_LT(first->volume(), 1.0f);
    EXPECT_TRUE(first->isPlaying()) << "both sound while fading";
    // Makes 61 frames in all, just over one second, by which time the fade has to be complete.
    Steps(31);
    EXPECT_FLOAT_EQ(second->volume(), 1.0f);
    EXPECT_FLOAT_EQ(first->volume(), 0.0f);
    EXPECT_FALSE(first->isPlaying()) << "the faded source stops";
    EXPECT_TRUE(second->isPlaying());
    // An unknown name must leave the current source in charge; switching first would fade the
    // music out into silence.
    bgm->TransitionPlay("missing");
    EXPECT_EQ(bgm->CurrentSource(), second) << "no clip found: nothing happens";
}

TEST(AudioManagerAlone, IsNullWithoutAServiceAndWorksWithoutPlayers) {
    engine::HeadlessApp app;
    EXPECT_EQ(AudioManager::I(), nullptr);
    // Adding the component is enough to register the service; no frame has to run first.
    auto& audio = engine::GameObject::Create("Audio").AddComponent<AudioManager>();
    ASSERT_EQ(AudioManager::I(), &audio);
    audio.SEPlay("jump", 1.0f, 128);
    audio.SEStop("");
    audio.BGMPlay("");
    audio.BGMStop();
    audio.SoundEnable(false);  // calls with no players are dropped
    EXPECT_EQ(AudioManager::I(), &audio);
}
