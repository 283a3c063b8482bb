/*
 * A click goes to MuteController alone; the icon changes when the controller's silent value comes
 * back through the subscription made in Awake.
 */
#include "game/Common/UI/MuteButton.h"

#include "engine/ui/Image.h"
#include "game/Common/Audio/MuteController.h"

namespace lockstep {

void MuteButton::Toggle() {
    if (MuteController* mute = MuteController::I()) mute->ToggleMute();
}

void MuteButton::Awake() {
    MuteController* mute = MuteController::I();
    if (!mute) {
        Show(false);  // the icon the template set, made
        return;
    }
    Show(mute->silent().Value());
    mute->silent().Subscribe([this](bool silent) { Show(silent); }).AddTo(*this);
}

void MuteButton::Show(bool silent) {
    engine::Image* image = icon.Get();
    if (!image) return;
    const std::string& sprite = silent ? soundOffSprite : soundOnSprite;
    // Runs before SetSprite so that a sprite made on demand exists by the time its name is set.
    if (prepareSprite) prepareSprite(sprite);
    image->SetSprite(sprite);
}

}  // namespace lockstep
