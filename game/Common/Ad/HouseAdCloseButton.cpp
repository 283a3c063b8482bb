#include "game/Common/Ad/HouseAdCloseButton.h"

#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "game/Utilities/ColorExtensions.h"

namespace lockstep {

void HouseAdCloseButton::Awake() {
    SetAlpha(WAITING_ALPHA);
    Invoke(
        [this] {
            isAnswering = true;
            SetAlpha(1.0f);
        },
        CLOSE_DELAY);
}

void HouseAdCloseButton::OnPointerUp() {
    if (isAnswering) engine::AdService::Current().CloseShown();
}

void HouseAdCloseButton::SetAlpha(float alpha) {
    // The disc and its cross are the button's look; both fade together.
    ColorExtensions::SetAlphasInChildren(gameObject(), alpha);
}

}  // namespace lockstep
