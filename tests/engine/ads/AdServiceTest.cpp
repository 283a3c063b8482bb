/*
 * Drives the advertisement service frame by frame in a headless runtime and compares what it
 * reports, and in which frame, with exact expected logs. The fixture is also the service's
 * presenter, so requests to put up or take down an advertisement land in the same log as the
 * service's events, in call order. Times turn into frame counts at 60 frames a second: a load
 * takes 30 frames, a showing 60. Tests that run several cases build a fresh app for each and leave
 * the fixture's idle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdService.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedVideo.h"
#include "engine/core/Time.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/headless/HeadlessApp.h"

using engine::AdService;
using engine::AdSettings;
using engine::FullScreenAd;
using engine::InterstitialAd;

namespace {

/// Records every SDK event as "<frame> <what>", and what the presenter was asked to do.
class AdRig : public ::testing::Test, public engine::AdPresenter {
  protected:
    // Connects the log before each test body runs. An event other than Show or Closed is written
    // as "failed".
    void SetUp() override {
        ads().SetPresenter(this);
        subs.push_back(ads().OnAdEvent().Subscribe([this](AdService::Event e) {
            Note(e == AdService::Event::Show     ? "show"
                 : e == AdService::Event::Closed ? "closed"
                                                 : "failed");
        }));
    }

    // Presenting just logs, so in these tests an advertisement goes away by the service's own
    // timing, by CloseShown or by Destroy.
    void Present() override { Note("present"); }
    void Dismiss() override { Note("dismiss"); }

    AdService& ads() { return app.runtime().Service<AdService>(); }
    void Note(const std::string& what) {
        log.push_back(std::to_string(engine::Time::frameCount()) + " " + what);
    }
    // Logs the handle's own events as "ad closed" and "ad failed", distinct from the service-wide
    // "closed" and "failed", so the log shows which of the two was raised first. The subscriptions
    // belong to the fixture and outlive an ad that a test holds as a local.
    void Watch(FullScreenAd& ad) {
        subs.push_back(ad.OnAdClosed().Subscribe([this] { Note("ad closed"); }));
        subs.push_back(ad.OnAdFailedToLoad().Subscribe([this] { Note("ad failed"); }));
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }

    // Declared first and so destroyed last: the subscriptions are released while the service they
    // came from still exists.
    engine::HeadlessApp app;  // frames of 1/60 s
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
    engine::AdRequest request;
};

using AdSdk = AdRig;

}  // namespace

TEST_F(AdSdk, ALoadEndsAfterItsLatencyAsTheFillAndTheNetworkSay) {
    struct Case {
        const char* name;
        AdSettings::Fill fill;
        bool reachable;
        std::string unit;
        // The state after 30 steps, which must be the same 600 steps later.
        FullScreenAd::State at30;
        std::vector<std::string> log;
    };
    using S = FullScreenAd::State;
    // An unreachable network or an empty unit id fails the load even with the fill at Always,
    // while Never leaves it Loading with no event at all.
    const Case cases[] = {
        {"filled", AdSettings::Fill::Always, true, "unit", S::Loaded, {}},
        {"no fill", AdSettings::Fill::Never, true, "unit", S::Loading, {}},
        {"failing", AdSettings::Fill::Fail, true, "unit", S::Failed, {"30 failed", "30 ad failed"}},
        {"offline",
         AdSettings::Fill::Always,
         false,
         "unit",
         S::Failed,
         {"30 failed", "30 ad failed"}},
        {"no unit", AdSettings::Fill::Always, true, "", S::Failed, {"30 failed", "30 ad failed"}},
    };
    // A new app for each case starts the frame count at 0 and keeps one case's settings out of the
    // next.
    for (const Case& c : cases) {
        engine::HeadlessApp run;
        std::vector<std::string> events;
        AdService& ads = run.runtime().Service<AdService>();
        ads.settings().fill = c.fill;
        run.runtime().Service<engine::Reachability>().SetReachable(c.reachable);
        InterstitialAd ad(c.unit);
        engine::Subscription failed = ad.OnAdFailedToLoad().Subscribe(
            [&] { events.push_back(std::to_string(engine::Time::frameCount()) + " ad failed"); });
        // Writes "failed" whatever the event is, so the empty log of the filled case also proves
        // that a successful load raises no service event. The expected order, service first, holds
        // although the ad's handler was subscribed earlier.
        engine::Subscription tool = ads.OnAdEvent().Subscribe([&](AdService::Event) {
            events.push_back(std::to_string(engine::Time::frameCount()) + " failed");
        });
        ad.Load(request);
        EXPECT_EQ(ad.state(), S::Loading) << c.name << ": nothing happens inside the call";
        for (int i = 0; i < 29; ++i) run.Step();
        EXPECT_EQ(ad.state(), S::Loading) << c.name << ": 0.5 s not over at frame 29";
        run.Step();
        EXPECT_EQ(ad.state(), c.at30) << c.name;
        EXPECT_EQ(ad.IsLoaded(), c.at30 == S::Loaded) << c.name;
        for (int i = 0; i < 600; ++i) run.Step();
        EXPECT_EQ(ad.state(), c.at30) << c.name << ": nothing more comes";
        EXPECT_EQ(events, c.log) << c.name;
    }
}

TEST_F(AdSdk, AShownAdClosesByItselfOrByThePlayerAndRaisesClosedFromTheFrameLoop) {
    InterstitialAd ad("unit");
    Watch(ad);
    ad.Load(request);
    StepFrames(30);
    ad.Show();
    EXPECT_EQ(log, (std::vector<std::string>{"30 show", "30 present"}));
    EXPECT_EQ(ads().shownAd(), &ad);
    // Shown at frame 30 and due to close at 30 + 60 = 90, so frame 89 is the last one with the ad
    // up.
    StepFrames(59);
    EXPECT_EQ(ad.state(), FullScreenAd::State::Showing) << "up for 1.0 s";
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"30 show", "30 present", "90 dismiss", "90 closed",
                                             "90 ad closed"}));
    EXPECT_EQ(ads().shownAd(), nullptr);
    ad.Show();
    EXPECT_EQ(log.size(), 5u) << "one handle shows one advertisement";

    // With a player, it stays up until the player closes it.
    log.clear();
    // A negative time turns the automatic close off. The frame count runs on from 90, so this ad
    // is loaded at 120 and still up at 720.
    ads().settings().autoCloseAfter = -1;
    InterstitialAd second("unit");
    Watch(second);
    second.Load(request);
    StepFrames(30);
    second.Show();
    StepFrames(600);
    EXPECT_EQ(second.state(), FullScreenAd::State::Showing);
    // Closing takes effect inside the call: all three entries carry frame 720 with no step in
    // between.
    ads().CloseShown();
    EXPECT_EQ(log, (std::vector<std::string>{"120 show", "120 present", "720 dismiss", "720 closed",
                                             "720 ad closed"}));
}

TEST_F(AdSdk, OneFullScreenAdAtATimeAndDestroyDropsEverythingInFlight) {
    InterstitialAd first("unit"), second("unit"), loading("unit");
    Watch(first);
    Watch(loading);
    first.Load(request);
    second.Load(request);
    StepFrames(30);
    first.Show();
    // Refused while the first ad is up, without an event and without using up the loaded ad.
    second.Show();
    EXPECT_EQ(ads().shownAd(), &first);
    EXPECT_TRUE(second.IsLoaded()) << "still loaded, for a later show";

    // Due to finish loading at frame 60, while the first ad would close at 90; the 120 frames
    // stepped below pass both.
    loading.Load(request);
    loading.Destroy();
    // Destroying the shown ad takes it off the screen, hence "30 dismiss", but raises no closed
    // event. It also frees the service for the next show.
    first.Destroy();
    EXPECT_EQ(ads().shownAd(), nullptr);
    StepFrames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"30 show", "30 present", "30 dismiss"}))
        << "no closed event, no load outcome, no auto close after a destroy";
    second.Show();
    EXPECT_EQ(ads().shownAd(), &second);
}

TEST_F(AdSdk, ARewardedVideoGrantsItsRewardBeforeClosingInTheSameFrame) {
    for (const bool grant : {true, false}) {
        engine::HeadlessApp run;
        AdService& ads = run.runtime().Service<AdService>();
        ads.settings().grantReward = grant;
        std::vector<std::string> events;
        engine::RewardedVideo& video = ads.SharedRewardedVideo();
        EXPECT_EQ(&video, &ads.SharedRewardedVideo()) << "one object per runtime";
        auto note = [&](const char* what) {
            events.push_back(std::to_string(engine::Time::frameCount()) + " " + what);
        };
        engine::Subscription a = video.OnAdRewarded().Subscribe([&] { note("rewarded"); });
        engine::Subscription b = video.OnAdClosed().Subscribe([&] { note("closed"); });
        // Each round takes 30 frames to load and 60 to show, so it ends at frame 90, then 180. The
        // same subscriptions serve both rounds.
        for (int round = 0; round < 2; ++round) {  // loaded again after each showing
            video.Load(request, "reward");
            for (int i = 0; i < 30; ++i) run.Step();
            ASSERT_TRUE(video.IsLoaded());
            video.Show();
            for (int i = 0; i < 60; ++i) run.Step();
        }
        const std::vector<std::string> granted = {"90 rewarded", "90 closed", "180 rewarded",
                                                  "180 closed"};
        const std::vector<std::string> closedOnly = {"90 closed", "180 closed"};
        EXPECT_EQ(events, grant ? granted : closedOnly);
    }
}

TEST_F(AdSdk, InitialisationCompletesAtTheNextFrameAndBannersShowOnceLoaded) {
    bool completed = false;
    // The callback waits for the next frame, so a caller can rely on it not running inside
    // Initialize.
    ads().Initialize([&] { completed = true; });
    EXPECT_FALSE(completed);
    app.Step();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(ads().isInitialized());

    engine::BannerView& top = ads().CreateBanner("top", engine::BannerView::Size::Smart(),
                                                 engine::BannerView::Position::Top);
    engine::BannerView& off = ads().CreateBanner(
        "", engine::BannerView::Size::AnchoredAdaptive(540), engine::BannerView::Position::Bottom);
    // Banners have no Show call here: loading is enough, and they appear after the same 30 frames
    // as a full-screen ad.
    top.Load(request);
    off.Load(request);
    StepFrames(29);
    EXPECT_FALSE(top.isShowing());
    StepFrames(1);
    EXPECT_TRUE(top.isShowing());
    EXPECT_FALSE(off.isShowing()) << "an empty unit id never shows";
    // The banner with the empty unit id still counts as created.
    EXPECT_EQ(ads().banners().size(), 2u);
}
