/*
 * Loads through the shared full-screen path with the unit id fixed at construction.
 */
#include "engine/ads/InterstitialAd.h"

namespace engine {

void InterstitialAd::Load(const AdRequest&) {
    StartLoad(unit);
}

}  // namespace engine
