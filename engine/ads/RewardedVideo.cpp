/*
 * Raises the reward from the base class's closing hook, which Destroy skips, so a destroyed video
 * grants none.
 */
#include "engine/ads/RewardedVideo.h"

#include "engine/ads/AdService.h"

namespace engine {

void RewardedVideo::Load(const AdRequest&, const std::string& unitId) {
    StartLoad(unitId);
}

void RewardedVideo::BeforeClosed() {
    if (AdService::Current().settings().grantReward) rewarded.OnNext();
}

}  // namespace engine
