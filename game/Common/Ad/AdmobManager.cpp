/*
 * Runs interstitial, rewarded and banner ads for the game through one instance that outlives scene
 * changes. A show request stores the caller's callbacks, mutes the sound and, after a delay, tries
 * to show the ad, polling while it is not loaded. Ad events raise flags, and Update turns these
 * into the sound coming back and one callback to the caller. Closed or failed ads are replaced by
 * a new load, which after a failure waits for a connection.
 */
#include "game/Common/Ad/AdmobManager.h"

#include <ostream>
#include <utility>

#include "engine/ads/AdService.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedVideo.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Screen.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Save/SaveManager.h"

namespace lockstep {

engine::Handle<AdmobManager> AdmobManager::I;
// Counts the polls of both ShowInterstitial and ShowReward; each sets it back to zero when it
// shows an ad or gives up.
int AdmobManager::reShowCount = 0;

namespace {

constexpr auto COUNT_KEY = SaveManager::SaveKeyInt::AD_INTERSTITIAL_COUNT;

/// Calls a callback after taking it out, so it is called at most once and may register the
/// next one.
void CallOnce(AdmobManager::Action& callback) {
    if (AdmobManager::Action taken = std::exchange(callback, nullptr)) taken();
}

}  // namespace

AdmobManager::AdmobManager() = default;

AdmobManager::~AdmobManager() = default;

// Without a save manager this stays at -INTERSTITIAL_FREQ_OFFSET, since IncrementInterstitial then
// has nowhere to store a new value.
int AdmobManager::Count() const {
    const SaveManager* save = SaveManager::I();
    return save ? save->Get(COUNT_KEY, -INTERSTITIAL_FREQ_OFFSET) : -INTERSTITIAL_FREQ_OFFSET;
}

// True once the count reaches INTERSTITIAL_FREQ - 1. If the frequency were 3, stored counts of 0
// and 1 would be refused and 2 would pass, so every third request shows an ad after a reset to 0.
bool AdmobManager::IsInterstitial() const {
    return Count() + 1 > INTERSTITIAL_FREQ - 1;
}

void AdmobManager::IncrementInterstitial() {
    const int count = Count() + 1;
    if (SaveManager* save = SaveManager::I()) save->Set(COUNT_KEY, count);
    engine::Runtime::Current().messages().Line() << "inc count=" << count << "\n";
}

// False means no ad is due: the request is counted, neither callback is kept, and the caller must
// carry on by itself. True means one of the callbacks comes later, from Update.
bool AdmobManager::CheckInterstitial(Action onClosed, Action onError) {
    if (!IsInterstitial()) {
        IncrementInterstitial();
        return false;
    }
    // Must come before the next line, which moves onClosed away: without an error callback, a copy
    // of onClosed also serves failures.
    onErrorInterstitial = onError ? std::move(onError) : onClosed;
    onCloseInterstitial = std::move(onClosed);
    reShowCount = 0;
    PlaySound(false);
    Wait(SOUND_DELAY, [this] { ShowInterstitial(); });
    // Resets when the show is scheduled, whether or not an ad appears in the end. It goes to 0,
    // not to the negative offset, so the offset only lengthens the first run.
    if (SaveManager* save = SaveManager::I()) save->Set(COUNT_KEY, 0);
    return true;
}

void AdmobManager::RequestShowReward(Action handler, Action closeHandler, Action errorHandler) {
    onRewarded = std::move(handler);
    onCloseReward = std::move(closeHandler);
    onErrorReward = std::move(errorHandler);
    PlaySound(false);
    Wait(SOUND_DELAY, [this] { ShowReward(); });
}

// An empty unit id skips that banner. Start gives the request its test device, so call this after
// it.
void AdmobManager::RequestBanner() {
    engine::AdService& ads = engine::AdService::Current();
    if (!androidBannerTop.empty()) {
        ads.CreateBanner(androidBannerTop, engine::BannerView::Size::Smart(),
                         engine::BannerView::Position::Top)
            .Load(request);
    }
    if (!androidBannerBottom.empty()) {
        ads.CreateBanner(androidBannerBottom,
                         engine::BannerView::Size::AnchoredAdaptive(engine::Screen::width()),
                         engine::BannerView::Position::Bottom)
            .Load(request);
    }
}

void AdmobManager::Awake() {
    // A second instance removes itself and leaves the first one in charge.
    if (I && I.Get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    I = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    reShowCount = 0;
}

void AdmobManager::Start() {
    engine::AdService::Current().Initialize([] {});
    request = engine::AdRequest();
    request.AddTestDevice(TEST_DEVICE);
    RequestInterstitial();
}

// Handles at most one interstitial and one reward outcome per frame. Flags and the unused
// callbacks are cleared before the caller's callback runs, so that callback may ask for another ad
// without its new handlers being wiped.
void AdmobManager::Update() {
    if (closeInterstitialFlag) {
        Wait(SOUND_DELAY, [this] { PlaySound(true); });
        closeInterstitialFlag = false;
        errorInterstitialFlag = false;
        onErrorInterstitial = nullptr;  // one callback per show
        CallOnce(onCloseInterstitial);
    } else if (errorInterstitialFlag) {
        Wait(SOUND_DELAY, [this] { PlaySound(true); });
        closeInterstitialFlag = false;
        errorInterstitialFlag = false;
        onCloseInterstitial = nullptr;
        CallOnce(onErrorInterstitial);
    }

    if (errorRewardFlag) {
        Wait(SOUND_DELAY, [this] { PlaySound(true); });
        // A failed load is tried again only once the network is reachable, while a closed video
        // below is followed by a new load at once.
        WaitConnect([this] { RequestRewardBasedVideo(); });
        errorRewardFlag = false;
        onRewarded = nullptr;
        onCloseReward = nullptr;
        CallOnce(onErrorReward);
    } else if (closeRewardFlag) {
        Wait(SOUND_DELAY, [this] { PlaySound(true); });
        closeRewardFlag = false;
        onErrorReward = nullptr;
        // The reward is paid out on closing, not when it is earned. A video closed without earning
        // it calls the close callback instead; the two never both run.
        if (rewardedRewardFlag) {
            rewardedRewardFlag = false;
            onCloseReward = nullptr;
            CallOnce(onRewarded);
        } else {
            onRewarded = nullptr;
            CallOnce(onCloseReward);
        }
        RequestRewardBasedVideo();
    }
}

void AdmobManager::OnDestroy() {
    // A duplicate destroyed in Awake must not clear the surviving instance.
    if (I.Get() == this) I = nullptr;
}

void AdmobManager::RequestInterstitial() {
    // Only an ad marked as closed or failed is destroyed here, so the handlers set
    // isCloseInterstitial before they ask for a new one.
    if (isCloseInterstitial && interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    if (!androidInterstitial.empty()) {
        interstitial = std::make_unique<engine::InterstitialAd>(androidInterstitial);
        interstitialClosed = interstitial->OnAdClosed().Subscribe([this] { HandleAdClosed(); });
        interstitialFailed =
            interstitial->OnAdFailedToLoad().Subscribe([this] { HandleAdReLoad(); });
        interstitial->Load(request);
    }
    isCloseInterstitial = false;
}

void AdmobManager::ShowInterstitial() {
    if (interstitial) {
        if (interstitial->IsLoaded()) {
            interstitial->Show();
            reShowCount = 0;
            return;
        }
        // Allows one poll more than the limit: with a limit of 3, counts 0 to 3 each wait again
        // and the fifth check gives up.
        if (reShowCount <= INTERSTITIAL_RESHOW_LIMIT) {
            ++reShowCount;
            Wait(INTERSTITIAL_RESHOW_INTERVAL, [this] { ShowInterstitial(); });
            return;
        }
        reShowCount = 0;
    }
    // Given up: as if it had closed, so the caller still hears back.
    isCloseInterstitial = true;
    closeInterstitialFlag = true;
    RequestInterstitial();
}

void AdmobManager::RequestRewardBasedVideo() {
    if (androidReward.empty()) return;
    rewardBasedVideo = &engine::AdService::Current().SharedRewardedVideo();
    // The video object is shared and reused, so subscribing again on each load would run the
    // handlers several times per event.
    if (!rewardBasedEventHandlersSet) {
        rewardFailed = rewardBasedVideo->OnAdFailedToLoad().Subscribe(
            [this] { HandleRewardBasedVideoFailedToLoad(); });
        rewardEarned = rewardBasedVideo->OnAdRewarded().Subscribe(
            [this] { HandleRewardBasedVideoRewarded(); });
        rewardClosed =
            rewardBasedVideo->OnAdClosed().Subscribe([this] { HandleRewardBasedVideoClosed(); });
        rewardBasedEventHandlersSet = true;
    }
    rewardBasedVideo->Load(request, androidReward);
}

void AdmobManager::ShowReward() {
    if (!rewardBasedVideo) RequestRewardBasedVideo();
    // With an empty reward id the request above returns early and leaves the pointer null; this
    // gives the check below an object to ask.
    if (!rewardBasedVideo) rewardBasedVideo = &engine::AdService::Current().SharedRewardedVideo();
    if (rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        // Unlike the interstitial's, this limit is exact: counting from 0 with a limit of 3, three
        // waits are followed by giving up, reported through the error flag.
        reShowCount = 0;
    } else if (reShowCount >= REWARD_RESHOW_LIMIT) {
        reShowCount = 0;
        errorRewardFlag = true;
    } else {
        Wait(REWARD_RESHOW_INTERVAL, [this] { ShowReward(); });
        ++reShowCount;
    }
}

void AdmobManager::PlaySound(bool isPlay) {
    if (AudioManager* audio = AudioManager::I()) audio->SoundEnable(isPlay);
}

// The routine's first run only asks to be resumed after the given time; the second runs the action
// and ends. The lambda is mutable because it keeps that step in waited.
void AdmobManager::Wait(double time, Action action) {
    StartRoutine([time, action = std::move(action), waited = false]() mutable {
        if (!waited) {
            waited = true;
            return engine::Wait::Seconds(time);
        }
        if (action) action();
        return engine::Wait::Done();
    });
}

// Waits one interval before the first check, so a failing load is not repeated at once, then
// checks every interval with no limit until the network is reachable.
void AdmobManager::WaitConnect(Action requestAction) {
    StartRoutine([requestAction = std::move(requestAction), waited = false]() mutable {
        if (waited && engine::Reachability::Current().IsReachable()) {
            if (requestAction) requestAction();
            return engine::Wait::Done();
        }
        waited = true;
        return engine::Wait::Seconds(CONNECT_INTERVAL);
    });
}

// The next ad starts loading here, while the caller's callback is left to Update.
void AdmobManager::HandleAdClosed() {
    isCloseInterstitial = true;
    closeInterstitialFlag = true;
    RequestInterstitial();
}

// Also runs when a load fails with no show pending; the callbacks are then null and CallOnce does
// nothing.
void AdmobManager::HandleAdReLoad() {
    errorInterstitialFlag = true;
    isCloseInterstitial = true;
    WaitConnect([this] { RequestInterstitial(); });
}

void AdmobManager::HandleRewardBasedVideoClosed() {
    closeRewardFlag = true;
}

void AdmobManager::HandleRewardBasedVideoFailedToLoad() {
    errorRewardFlag = true;
}

// Only remembers that the reward was earned; Update reads it when the close flag is handled.
void AdmobManager::HandleRewardBasedVideoRewarded() {
    rewardedRewardFlag = true;
}

}  // namespace lockstep
