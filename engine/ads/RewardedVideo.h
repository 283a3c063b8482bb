#pragma once

#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/FullScreenAd.h"

namespace engine {

/// The runtime's one rewarded video (AdService::SharedRewardedVideo): loaded again for each
/// showing. Its reward event comes in the same frame as, and before, its closed event.
class RewardedVideo : public FullScreenAd {
  public:
    /// Loads with `request` for `unitId`; loaded or failed after the settings' latency.
    void Load(const AdRequest& request, const std::string& unitId);

    /// Raised when the player has earned the reward.
    Observable<> OnAdRewarded() const { return rewarded.AsObservable(); }

  protected:
    void BeforeClosed() override;

  private:
    friend class AdService;
    RewardedVideo() = default;

    Subject<> rewarded;
};

}  // namespace engine
