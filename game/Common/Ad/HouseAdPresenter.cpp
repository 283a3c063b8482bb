/*
 * Takes the ad service's presenter slot if it is empty, and keeps at most one live copy of the
 * template, tracked by a handle that Present and Dismiss share.
 */
#include "game/Common/Ad/HouseAdPresenter.h"

#include "engine/ads/AdService.h"

namespace lockstep {

void HouseAdPresenter::Awake() {
    engine::AdService& ads = engine::AdService::Current();
    if (!ads.presenter()) ads.SetPresenter(this);
}

void HouseAdPresenter::OnDestroy() {
    Dismiss();
    engine::AdService& ads = engine::AdService::Current();
    // Only the registered presenter clears the slot, so destroying a later copy leaves the first
    // one serving.
    if (ads.presenter() == this) ads.SetPresenter(nullptr);
}

void HouseAdPresenter::Present() {
    Dismiss();
    if (!houseAdTemplate) return;
    engine::GameObject& ad = engine::GameObject::Instantiate(houseAdTemplate);
    engine::GameObject::DontDestroyOnLoad(ad);
    shown = ad;
}

void HouseAdPresenter::Dismiss() {
    if (engine::GameObject* ad = shown.Get()) engine::GameObject::Destroy(*ad);
    shown = nullptr;
}

}  // namespace lockstep
