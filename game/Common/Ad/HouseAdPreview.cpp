/*
 * Creates and loads its own interstitial in Start, then polls it each frame and calls Show
 * whenever it reports loaded.
 */
#include "game/Common/Ad/HouseAdPreview.h"

#include "engine/ads/InterstitialAd.h"
#include "game/Common/Ad/AdmobManager.h"

namespace lockstep {

HouseAdPreview::HouseAdPreview() = default;

// Defaulted here, where InterstitialAd is complete: the header only forward-declares the type its
// unique_ptr must delete.
HouseAdPreview::~HouseAdPreview() = default;

void HouseAdPreview::Start() {
    ad = std::make_unique<engine::InterstitialAd>("lockstep-preview");
    ad->Load(engine::AdRequest().AddTestDevice(AdmobManager::TEST_DEVICE));
}

void HouseAdPreview::Update() {
    if (ad && ad->IsLoaded()) ad->Show();
}

}  // namespace lockstep
