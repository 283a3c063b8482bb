#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/ads/BannerView.h"
#include "engine/core/RuntimeService.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

class AdPresenter;
class FullScreenAd;
class RewardedVideo;

/// The simulated advertising SDK of one runtime: initialisation, the settings that decide how
/// loads turn out, the shared rewarded video, the banners, and the one full-screen
/// advertisement on screen. Every event is raised from the frame loop (the timer step, or
/// the press that closes an advertisement), never from inside the call that caused it.
class AdService : public RuntimeService {
  public:
    /// What tools log: a full-screen advertisement shown or closed, a load that failed.
    enum class Event { Show, Closed, Failed };

    AdService();
    ~AdService() override;

    /// The current runtime's service.
    static AdService& Current();

    /// Starts the SDK; `onComplete` runs at the next frame's timer step. Nothing waits for it.
    void Initialize(std::function<void()> onComplete);
    bool isInitialized() const { return initialized; }

    /// Latency, fill and the closing of full-screen advertisements; change it any time.
    AdSettings& settings() { return adSettings; }

    /// The game's look of a full-screen advertisement; null shows nothing. Not owned: the
    /// presenter clears it before it goes.
    void SetPresenter(AdPresenter* value) { adPresenter = value; }
    AdPresenter* presenter() const { return adPresenter; }

    /// The one rewarded-video object of the runtime, made on first use.
    RewardedVideo& SharedRewardedVideo();
    /// A banner view kept by the service (banners are never taken down).
    BannerView& CreateBanner(std::string unitId, BannerView::Size size,
                             BannerView::Position position);
    const std::vector<std::unique_ptr<BannerView>>& banners() const { return bannerViews; }

    /// The full-screen advertisement on screen, or null.
    FullScreenAd* shownAd() const { return shown; }
    /// The player closed the advertisement on screen (its close button); nothing when none is.
    void CloseShown();

    /// Every show, close and failed load, published before the advertisement's own event.
    Observable<Event> OnAdEvent() const { return events.AsObservable(); }

  private:
    friend class FullScreenAd;

    /// False when another advertisement is on screen.
    bool BeginShow(FullScreenAd& ad);
    /// Takes `ad` off the screen if it is there; `announce` publishes Closed.
    void EndShow(FullScreenAd& ad, bool announce);
    void Publish(Event event) { events.OnNext(event); }

    AdSettings adSettings;
    AdPresenter* adPresenter = nullptr;
    FullScreenAd* shown = nullptr;
    bool initialized = false;
    std::unique_ptr<RewardedVideo> rewardedVideo;
    std::vector<std::unique_ptr<BannerView>> bannerViews;
    Subject<Event> events;
};

}  // namespace engine
