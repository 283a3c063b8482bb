#include "game/Common/UI/MuteButton.h"

#include "engine/ui/Image.h"
#include "game/Common/Audio/MuteController.h"

namespace lockstep {

void MuteButton::Toggle() {
    if (MuteController* mute = MuteController::I()) mute->ToggleMute();
}

void MuteButton::Awake() {
    MuteController* mute = MuteController::I();
    if (!mute) return;
    Show(mute->silent().Value());
    mute->silent().Subscribe([this](bool silent) { Show(silent); }).AddTo(*this);
}

void MuteButton::Show(bool silent) {
    if (engine::Image* image = icon.Get())
        image->SetSprite(silent ? soundOffSprite : soundOnSprite);
}

}  // namespace lockstep
