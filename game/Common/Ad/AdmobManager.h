#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Subscription.h"

namespace engine {
class InterstitialAd;
class RewardedVideo;
}  // namespace engine

namespace lockstep {

/// The advertising service: starts the SDK, keeps one interstitial loaded, decides with a
/// saved counter when one is due (the 8th counted clear or game over, then every 5th), and
/// while one is up keeps the sound off. The SDK's handlers only set flags; Update turns them
/// into the waiting caller's callback, each called at most once. Survives scene loads; a later
/// copy removes itself.
class AdmobManager : public engine::Component {
  public:
    using Action = std::function<void()>;

    static constexpr int INTERSTITIAL_FREQ = 5;
    static constexpr int INTERSTITIAL_FREQ_OFFSET = 3;
    /// The request's test device.
    static constexpr const char* TEST_DEVICE = "SIMULATOR";
    /// From a show's callback (or a show's start) to the sound coming back on (or the show).
    static constexpr double SOUND_DELAY = 0.1;
    /// Retries of a due interstitial that is not loaded yet: this many more, this far apart.
    static constexpr int INTERSTITIAL_RESHOW_LIMIT = 19;
    static constexpr double INTERSTITIAL_RESHOW_INTERVAL = 0.1;
    /// Retries of a rewarded video that is not loaded yet.
    static constexpr int REWARD_RESHOW_LIMIT = 5;
    static constexpr double REWARD_RESHOW_INTERVAL = 0.5;
    /// How often a failed load checks for the internet before loading again.
    static constexpr double CONNECT_INTERVAL = 10.0;

    /// Settings: the ad unit ids; "" switches that kind off. Only the Android set is read.
    std::string iosBannerTop = "lockstep-ios-banner-top";
    std::string iosBannerBottom = "lockstep-ios-banner-bottom";
    std::string iosInterstitial = "lockstep-ios-interstitial";
    std::string iosReward = "lockstep-ios-reward";
    std::string androidBannerTop = "lockstep-android-banner-top";
    std::string androidBannerBottom = "lockstep-android-banner-bottom";
    std::string androidInterstitial = "lockstep-android-interstitial";
    std::string androidReward = "lockstep-android-reward";

    AdmobManager();
    ~AdmobManager() override;

    /// The registered instance; reads null once it is destroyed.
    static engine::Handle<AdmobManager> I;

    /// True when the next counted event is to show an interstitial.
    bool IsInterstitial() const;
    /// Counts one event: adds 1 to the saved counter and logs "inc count=N" on the program's
    /// message stream (standard error).
    void IncrementInterstitial();
    /// When an interstitial is due: sound off, the advertisement shown 0.1 s later, the counter
    /// set to 0, and true; later `onClosed` is called once it has closed (or could not be
    /// shown), or `onError` (`onClosed` when none) if it failed to load. Otherwise counts the
    /// event and returns false; nothing is called back.
    bool CheckInterstitial(Action onClosed, Action onError);
    /// Shows a rewarded video: `handler` if the reward was earned, `closeHandler` if it was
    /// closed without, `errorHandler` if it failed to load or to become ready.
    void RequestShowReward(Action handler, Action closeHandler, Action errorHandler);
    /// Places the top and bottom banners (those with an id).
    void RequestBanner();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    int Count() const;
    void RequestInterstitial();
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    void ShowReward();
    void PlaySound(bool isPlay);
    /// Calls `action` after `time` seconds of game time (a routine on this component).
    void Wait(double time, Action action);
    /// Every CONNECT_INTERVAL seconds checks the internet; calls `requestAction` once it is
    /// reachable.
    void WaitConnect(Action requestAction);
    void HandleAdClosed();
    void HandleAdReLoad();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoRewarded();

    std::unique_ptr<engine::InterstitialAd> interstitial;
    engine::RewardedVideo* rewardBasedVideo = nullptr;
    engine::AdRequest request;
    Action onCloseInterstitial;
    Action onErrorInterstitial;
    Action onRewarded;
    Action onCloseReward;
    Action onErrorReward;
    // Per instance rather than per process: the handlers are this instance's subscriptions.
    bool rewardBasedEventHandlersSet = false;
    bool isCloseInterstitial = false;
    static int reShowCount;
    bool closeInterstitialFlag = false;
    bool errorInterstitialFlag = false;
    bool closeRewardFlag = false;
    bool errorRewardFlag = false;
    bool rewardedRewardFlag = false;

    engine::Subscription interstitialClosed;
    engine::Subscription interstitialFailed;
    engine::Subscription rewardClosed;
    engine::Subscription rewardFailed;
    engine::Subscription rewardEarned;
};

}  // namespace lockstep
