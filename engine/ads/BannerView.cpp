/*
 * Lets each load's outcome set visibility, so a failed reload hides a showing banner.
 */
#include "engine/ads/BannerView.h"

namespace engine {

void BannerView::Load(const AdRequest&) {
    load.Start(unit, [this](bool filled) { showing = filled; });
}

}  // namespace engine
