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
    Show(mute->muted().Value());
    mute->muted().Subscribe([this](bool muted) { Show(muted); }).AddTo(*this);
}

void MuteButton::Show(bool muted) {
    if (engine::Image* image = icon.Get()) image->SetSprite(muted ? soundOffSprite : soundOnSprite);
}

}  // namespace lockstep
