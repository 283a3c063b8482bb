/*
 * Runs AdmobManager frame by frame in a headless game and checks when an advertisement comes up,
 * which callback follows it, and when sound goes off and returns. AdsRig keeps one game for a
 * whole test and logs callbacks and sound changes by frame number, while ServicesGame is built
 * anew for each row of a case table. Settings meant for the first load must be in place before the
 * first step, because that step requests it. Expected frame numbers follow from 60 frames per
 * second, so 0.1 s is 6 frames.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/CommonObjects.h"
#include "game/Common/Ad/AdmobManager.h"
#include "game/Common/Ad/HouseAdPresenter.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/SEManager.h"
#include "game/Common/Save/SaveManager.h"

using lockstep::AdmobManager;
using lockstep::SaveManager;
using Log = std::vector<std::string>;

namespace {

// An interstitial is due once this stored counter has reached 4. Tests write 4 here to make the
// next CheckInterstitial show one without playing seven counted events first.
constexpr auto COUNT = SaveManager::SaveKeyInt::AD_INTERSTITIAL_COUNT;

/// A game of the persistent services alone, as every scene brings them, from an empty store.
struct ServicesGame {
    // No frame is stepped here. The manager exists after LoadScene, but its Start has not yet
    // requested an interstitial, so a case can still change the fill, the latency or the ids.
    ServicesGame() {
        app.runtime().scenes().Register("Services", lockstep::CommonObjects::BuildServices);
        app.runtime().scenes().LoadScene("Services");
    }
    engine::AdSettings& settings() { return app.runtime().Service<engine::AdService>().settings(); }

    engine::HeadlessApp app;
};

bool SoundOn() {
    // The effect player's own active flag stands for the sound state; the music player is not
    // looked at. An AudioManager must be registered before this is called.
    return lockstep::AudioManager::I()->seManager->gameObject().activeSelf();
}

/// The persistent services as every scene brings them, from an empty store, in frames of
/// 1/60 s; callbacks and sound changes are recorded as "<frame> <what>".
class AdsRig : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the scene loads, so the counter's messages land in the stream with the prefix
        // "test: ", which the first test compares literally.
        app.runtime().messages().SetProgram("test", messages);
        app.runtime().scenes().Register("Services", lockstep::CommonObjects::BuildServices);
        app.runtime().scenes().LoadScene("Services");
        ads = AdmobManager::I.Get();
        ASSERT_NE(ads, nullptr);
    }

    engine::AdSettings& settings() { return app.runtime().Service<engine::AdService>().settings(); }
    int Count() const { return SaveManager::I()->Get(COUNT, -99); }
    AdmobManager::Action Note(const char* what) {
        // The frame number is read when the callback runs, not when Note is called. Only the
        // pointer is kept, so the text must outlive the callback, as a string literal does.
        return [this, what] { calls.push_back(Frame() + " " + what); };
    }
    static std::string Frame() { return std::to_string(engine::Time::frameCount()); }
    /// Steps until frame `n` has run; the sound state is sampled after each frame.
    void RunTo(uint64_t n) {
        while (engine::Time::frameCount() < n) {
            app.Step();
            // Only changes are logged. A test that turns sound off between two frames must set
            // soundWasOn itself, or the change is logged with the number of the next frame.
            if (SoundOn() != soundWasOn)
                soundChanges.push_back(Frame() + (SoundOn() ? " on" : " off"));
            soundWasOn = SoundOn();
        }
    }

    engine::HeadlessApp app;
    std::ostringstream messages;
    AdmobManager* ads = nullptr;
    Log calls;
    Log soundChanges;
    bool soundWasOn = true;
};

using AdsService = AdsRig;

}  // namespace

TEST_F(AdsService, ShowsAtThe8thCountedEventThenEvery5thResettingTheCounterFirst) {
    RunTo(31);  // the first interstitial has loaded
    std::vector<int> shownAt;
    int closedCallbacks = 0;
    for (int event = 1; event <= 20; ++event) {
        bool shown;
        if (event % 2 == 1) {
            // A clear: the clear screen asks, and counts when nothing is due.
            shown = ads->IsInterstitial();
            // IsInterstitial only answers: it neither counts nor shows. A clear therefore has to
            // follow it with CheckInterstitial when due or IncrementInterstitial when not, whereas
            // CheckInterstitial alone does the counting for a game over.
            if (shown) {
                EXPECT_TRUE(ads->CheckInterstitial([&] { ++closedCallbacks; }, nullptr));
            } else {
                ads->IncrementInterstitial();
            }
        } else {
            // A game over: the game-over handling checks, and shows the retry screen on false.
            shown = ads->CheckInterstitial([&] { ++closedCallbacks; }, nullptr);
        }
        if (!shown) continue;
        shownAt.push_back(event);
        EXPECT_EQ(Count(), 0) << "reset before the advertisement is shown";
        const int before = closedCallbacks;
        // From check to callback takes 67 frames, as the next test shows (31 to 98). Waiting 150
        // covers that and leaves time for the following interstitial to load before the next due
        // event.
        RunTo(engine::Time::frameCount() + 150);
        EXPECT_EQ(closedCallbacks, before + 1) << "event " << event;
    }
    // Events 1 to 7 count from -3 up to 4, so event 8 is due and resets the counter to 0. Events 9
    // to 12 bring it back to 4 and make 13 due, and 18 follows the same way. Events 19 and 20
    // leave it at 2.
    EXPECT_EQ(shownAt, (std::vector<int>{8, 13, 18}));
    EXPECT_EQ(Count(), 2);
    const std::string log = messages.str();
    // The 18 is the length of the searched line with its newline, so the cut ends right after the
    // first "count=4". If that line is missing, npos + 18 wraps round to 17 and the comparison
    // fails.
    EXPECT_EQ(log.substr(0, log.find("test: inc count=4\n") + 18),
              "test: inc count=-2\ntest: inc count=-1\ntest: inc count=0\ntest: inc count=1\n"
              "test: inc count=2\ntest: inc count=3\ntest: inc count=4\n");
}

TEST_F(AdsService, SoundIsOffWhileTheAdIsUpAndBack0_1sAfterTheCallback) {
    RunTo(31);
    SaveManager::I()->Set(COUNT, 4);
    bool adSeen = false;
    engine::Subscription shows = app.runtime().Service<engine::AdService>().OnAdEvent().Subscribe(
        [&](engine::AdService::Event e) {
            if (e == engine::AdService::Event::Show) calls.push_back(Frame() + " show");
        });
    ASSERT_TRUE(ads->CheckInterstitial(Note("closed"), Note("error")));
    EXPECT_FALSE(SoundOn()) << "at once";
    // The check has already switched sound off. Without this the next step would log "32 off" in
    // front of the expected entry.
    soundWasOn = false;
    // Goes one frame at a time because the close button exists only while the advertisement is up;
    // a single RunTo(200) would look for it too late.
    while (engine::Time::frameCount() < 200) {
        RunTo(engine::Time::frameCount() + 1);
        if (engine::GameObject::Find("AdCloseButton")) adSeen = true;
    }
    // Shown 0.1 s after the check, closed by itself 1.0 s later, the callback next frame.
    EXPECT_EQ(calls, (Log{"37 show", "98 closed"}));
    // Checked in frame 31, shown 6 frames later in 37, closed 60 later in 97, called back in 98,
    // and sound returns 6 frames after that, in 104.
    EXPECT_EQ(soundChanges, (Log{"104 on"}));
    EXPECT_TRUE(adSeen) << "the house advertisement was up";
    EXPECT_EQ(engine::GameObject::Find("AdCloseButton"), nullptr) << "and taken down";
}

// Each case runs its own game: the services are once per process, so no fixture game may run
// beside it.
TEST(AdsServiceFailures, ADueAdThatCannotShowStillCallsBackOnce) {
    struct Case {
        const char* name;
        engine::AdSettings::Fill fill;
        double latency;
        bool interstitialOff;
        bool withErrorCallback;
        Log calls;
        Log sound;
    };
    using Fill = engine::AdSettings::Fill;
    // The check is made in frame 1, so the first try comes in frame 7. Twenty retries of 6 frames
    // end in 127, the callback runs in 128 and sound is back in 134. A failing load with 1.0 s
    // latency ends in 61 and calls back in 62. Sound goes off during the check itself, but the
    // first sample is taken after frame 2, hence "2 off".
    const Case cases[] = {
        // 20 retries 0.1 s apart, then given up as if closed.
        {"never loads", Fill::Never, 0.5, false, false, {"128 closed"}, {"2 off", "134 on"}},
        // The failure calls back the next frame; the retries that run out later call nothing.
        {"fails, closed stands in",
         Fill::Fail,
         1.0,
         false,
         false,
         {"62 closed"},
         {"2 off", "68 on"}},
        {"fails, error callback", Fill::Fail, 1.0, false, true, {"62 error"}, {"2 off", "68 on"}},
        // No interstitial id (--no-ads): given up at the first try.
        {"switched off", Fill::Always, 0.5, true, false, {"8 closed"}, {"2 off", "14 on"}},
    };
    for (const Case& c : cases) {
        ServicesGame game;
        engine::HeadlessApp& run = game.app;
        game.settings().fill = c.fill;
        game.settings().loadLatency = c.latency;
        AdmobManager& manager = *AdmobManager::I;
        // Must happen before the first step, in which Start requests an interstitial.
        if (c.interstitialOff) manager.androidInterstitial.clear();
        Log got, sound;
        auto note = [&](const char* what) -> AdmobManager::Action {
            return [&got, what] {
                got.push_back(std::to_string(engine::Time::frameCount()) + " " + what);
            };
        };
        run.Step();  // Start: the first interstitial is requested
        SaveManager::I()->Set(COUNT, 4);
        ASSERT_TRUE(manager.CheckInterstitial(note("closed"),
                                              c.withErrorCallback ? note("error") : nullptr));
        bool wasOn = true;
        // The step above was frame 1, so the loop variable equals the frame number. Running on to
        // 600 lets a second, late callback show up, for instance when the retries run out in 127
        // after a failure in 61.
        for (int frame = 2; frame <= 600; ++frame) {
            run.Step();
            const bool on = SoundOn();
            if (on != wasOn) sound.push_back(std::to_string(frame) + (on ? " on" : " off"));
            wasOn = on;
        }
        EXPECT_EQ(got, c.calls) << c.name;
        EXPECT_EQ(sound, c.sound) << c.name;
    }
}

TEST_F(AdsService, ClosedAndFailedInOneFrameCallOnlyTheClosedCallback) {
    // The first load fails in frame 127, the frame in which the 21st try gives up.
    settings().fill = engine::AdSettings::Fill::Fail;
    // Requested in frame 1, the load fails 2.1 s or 126 frames later, in 127, where both outcomes
    // fall together.
    settings().loadLatency = 2.1;
    Log failures;
    engine::Subscription failed = app.runtime().Service<engine::AdService>().OnAdEvent().Subscribe(
        [&](engine::AdService::Event e) {
            if (e == engine::AdService::Event::Failed) failures.push_back(Frame() + " failed");
        });
    RunTo(1);
    SaveManager::I()->Set(COUNT, 4);
    ASSERT_TRUE(ads->CheckInterstitial(Note("closed"), Note("error")));
    RunTo(600);
    ASSERT_FALSE(failures.empty());
    // Only the first failure is pinned to a frame, since later loads fail as well under this fill.
    EXPECT_EQ(failures.front(), "127 failed");
    EXPECT_EQ(calls, (Log{"128 closed"})) << "and the next load's failure calls nothing";
}

TEST_F(AdsService, CallbacksAreDroppedOnceCalled) {
    RunTo(31);
    SaveManager::I()->Set(COUNT, 4);
    ASSERT_TRUE(ads->CheckInterstitial(Note("closed"), Note("error")));
    // Changed after the first interstitial has loaded, so that one still shows and closes
    // normally; only loads requested later fail.
    settings().fill = engine::AdSettings::Fill::Fail;  // the next interstitial will fail
    RunTo(400);
    EXPECT_EQ(calls, (Log{"98 closed"}))
        << "the failure of the interstitial loaded after the close calls no stale callback";

    // The next due show registers and gets its own callback.
    SaveManager::I()->Set(COUNT, 4);
    settings().fill = engine::AdSettings::Fill::Always;
    ASSERT_TRUE(ads->CheckInterstitial(Note("closed again"), nullptr));
    RunTo(800);
    ASSERT_EQ(calls.size(), 2u);
    // Only the text is compared, which leaves open the frame in which this callback arrives.
    EXPECT_NE(calls[1].find("closed again"), std::string::npos);
}

TEST(AdsServiceRewards, ARewardedVideoCallsExactlyOneOfItsHandlers) {
    struct Case {
        const char* name;
        engine::AdSettings::Fill fill;
        bool grant;
        const char* called;
    };
    // The last row would grant the reward, so its error can come only from the video never being
    // ready.
    const Case cases[] = {
        {"earned", engine::AdSettings::Fill::Always, true, "rewarded"},
        {"closed without reward", engine::AdSettings::Fill::Always, false, "closed"},
        {"never ready", engine::AdSettings::Fill::Never, true, "error"},
    };
    for (const Case& c : cases) {
        ServicesGame game;
        game.settings().fill = c.fill;
        game.settings().grantReward = c.grant;
        Log calls;
        auto note = [&](const char* what) -> AdmobManager::Action {
            return [&calls, what] { calls.push_back(what); };
        };
        game.app.Step();
        AdmobManager::I->RequestShowReward(note("rewarded"), note("closed"), note("error"));
        EXPECT_FALSE(SoundOn()) << c.name;
        // Ten seconds of frames, so a second handler called late would add an entry and break the
        // comparison with a one-entry log.
        for (int i = 0; i < 600; ++i) game.app.Step();
        EXPECT_EQ(calls, Log{c.called}) << c.name;
        EXPECT_TRUE(SoundOn()) << c.name;
    }
}

TEST_F(AdsService, ALaterCopyRemovesItselfAndLeavesTheHouseAdvertisementInPlace) {
    engine::AdPresenter* presenter = app.runtime().Service<engine::AdService>().presenter();
    ASSERT_NE(presenter, nullptr);
    app.runtime().scenes().LoadScene("Services");
    RunTo(5);
    EXPECT_EQ(AdmobManager::I.Get(), ads);
    EXPECT_EQ(app.runtime().Service<engine::AdService>().presenter(), presenter);
    int managers = 0;
    for (engine::GameObject* root : app.runtime().scenes().persistentScene().GetRootGameObjects()) {
        managers += static_cast<int>(root->GetComponentsInChildren<AdmobManager>().size());
    }
    for (engine::Scene* scene : app.runtime().scenes().loadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            managers += static_cast<int>(root->GetComponentsInChildren<AdmobManager>().size());
        }
    }
    EXPECT_EQ(managers, 1);
}
