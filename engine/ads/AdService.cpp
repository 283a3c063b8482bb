/*
 * Keeps at most one full-screen advertisement in a single slot: BeginShow claims it, EndShow frees
 * it, and the presenter, if set, hears of both. CloseShown only forwards to the advertisement,
 * which comes back through EndShow to leave the slot.
 */
#include "engine/ads/AdService.h"

#include "engine/ads/AdPresenter.h"
#include "engine/ads/RewardedVideo.h"
#include "engine/core/Runtime.h"

namespace engine {

AdService::AdService() = default;

AdService::~AdService() = default;

AdService& AdService::Current() {
    return Runtime::Current().Service<AdService>();
}

void AdService::Initialize(std::function<void()> onComplete) {
    Runtime::Current().timers().Schedule(0, [this, onComplete = std::move(onComplete)] {
        initialized = true;
        if (onComplete) onComplete();
    });
}

RewardedVideo& AdService::SharedRewardedVideo() {
    // Plain new, because the private constructor is open to this friend class but not to
    // std::make_unique.
    if (!rewardedVideo) rewardedVideo.reset(new RewardedVideo());
    return *rewardedVideo;
}

BannerView& AdService::CreateBanner(std::string unitId, BannerView::Size size,
                                    BannerView::Position position) {
    // Held by pointer, so references handed out earlier stay valid when the vector grows.
    bannerViews.push_back(std::make_unique<BannerView>(std::move(unitId), size, position));
    return *bannerViews.back();
}

void AdService::CloseShown() {
    if (shown) shown->Close();
}

bool AdService::BeginShow(FullScreenAd& ad) {
    if (shown) return false;
    shown = &ad;
    Publish(Event::Show);
    if (adPresenter) adPresenter->Present();
    return true;
}

void AdService::EndShow(FullScreenAd& ad, bool announce) {
    // Advertisements that are not on screen call this too when destroyed, and must not take down
    // another's show.
    if (shown != &ad) return;
    shown = nullptr;
    if (adPresenter) adPresenter->Dismiss();
    if (announce) Publish(Event::Closed);
}

}  // namespace engine
