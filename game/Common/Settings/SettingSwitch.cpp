/*
 * Shows one setting as a switch row and passes its flips to the service that keeps the value:
 * MuteController for Effects and Music, PlayerSettings for the other three. A click goes through
 * Flip to Set and doesn't touch the knob itself. The service's observable then calls Show, which
 * redraws the row, so rows bound to the same setting stay in step whichever one was clicked.
 */
#include "game/Common/Settings/SettingSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Vibration.h"
#include "engine/rx/ObservableValue.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/MuteController.h"
#include "game/Common/Settings/PlayerSettings.h"

namespace lockstep {

// The observable belongs to its service, and the result is null while that service is missing, so
// callers check it. The last branch takes whatever is not named before it: a new Setting would
// read as vibration until it gets its own case.
const engine::ObservableValue<bool>* SettingSwitch::Value(Setting setting) {
    if (setting == Setting::Effects || setting == Setting::Music) {
        const MuteController* mute = MuteController::I();
        if (!mute) return nullptr;
        return setting == Setting::Effects ? &mute->effectsHeard() : &mute->musicHeard();
    }
    const PlayerSettings* settings = PlayerSettings::I();
    if (!settings) return nullptr;
    return setting == Setting::ReducedMotion ? &settings->reducedMotion()
           : setting == Setting::ColourAid   ? &settings->colourAid()
                                             : &settings->vibration();
}

bool SettingSwitch::IsOn(Setting setting) {
    const engine::ObservableValue<bool>* value = Value(setting);
    return value && value->Value();
}

// Without the service that owns the setting, the call does nothing.
void SettingSwitch::Set(Setting setting, bool on) {
    if (MuteController* mute = MuteController::I()) {
        if (setting == Setting::Effects) mute->SetEffects(on);
        if (setting == Setting::Music) mute->SetMusic(on);
    }
    if (PlayerSettings* settings = PlayerSettings::I()) {
        if (setting == Setting::ReducedMotion) settings->SetReducedMotion(on);
        if (setting == Setting::ColourAid) settings->SetColourAid(on);
        if (setting == Setting::Vibration) settings->SetVibration(on);
    }
}

bool SettingSwitch::Offered(Setting setting) {
    return setting != Setting::Vibration ||
           engine::Runtime::Current().Service<engine::Vibration>().CanVibrate();
}

void SettingSwitch::Flip() {
    // With the service missing, IsOn reads false and Set drops the request, so the row stays as it
    // is.
    Set(setting, !IsOn(setting));
    // After the change: with effects just switched on, the click is heard.
    if (AudioManager* audio = AudioManager::I()) {
        audio->SEPlay("infoButton", SE_VOLUME, SE_PRIORITY);
    }
}

void SettingSwitch::OnPointerDown() {
    transform().SetLocalScale(glm::vec3(PRESS_SCALE));
}

void SettingSwitch::OnPointerUp() {
    transform().SetLocalScale(glm::vec3(1.0f));
}

void SettingSwitch::Awake() {
    // The first state is placed without a slide, so a row doesn't animate as it appears.
    Show(IsOn(setting), false);
    if (const engine::ObservableValue<bool>* value = Value(setting)) {
        // The lambda holds a bare this, so the subscription is tied to the row's lifetime.
        value->Subscribe([this](bool on) { Show(on, true); }).AddTo(*this);
    }
}

void SettingSwitch::Show(bool on, bool slide) {
    if (engine::Image* image = track.Get()) image->SetColor(on ? trackOn : trackOff);
    if (engine::Text* word = state.Get()) word->SetText(on ? "ON" : "OFF");
    engine::RectTransform* rect = knob.Get();
    if (!rect) return;
    // Stops a slide still running before either branch below; otherwise a quick second flip would
    // have two tweens pulling the same x, or a jump would be overwritten.
    slideTween.Kill();
    // With knobOnX at 20, the knob rests at 20 when on and at -20 when off.
    const float x = on ? knobOnX : -knobOnX;
    if (slide && !PlayerSettings::ReducedMotionOn() && gameObject().activeInHierarchy()) {
        slideTween = engine::UiTweens::AnchorXTo(*rect, x, KNOB_SLIDE_DURATION).SetTarget(*this);
    } else {
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    }
}

}  // namespace lockstep
