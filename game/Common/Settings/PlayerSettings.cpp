/*
 * Holds three on/off choices as observable values on one registered component. Awake fills them
 * from the save tables and the run's overrides; later changes go through Change, which notifies,
 * stores and saves in one step. Reduced motion is also copied to the engine's MotionPreference, so
 * every path that alters it must call TellAnimators.
 */
#include "game/Common/Settings/PlayerSettings.h"

#include "engine/anim/MotionPreference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/Settings/SettingOverrides.h"

namespace lockstep {

namespace {

using SaveKeyBool = SaveManager::SaveKeyBool;

engine::Handle<PlayerSettings>& Instance() {
    // Allocated once and never freed, so the handle is still there for an OnDestroy that runs late
    // in shutdown.
    static auto* instance = new engine::Handle<PlayerSettings>();
    return *instance;
}

// Sets and stores one choice; false when it already held that value.
bool Change(engine::ObservableValue<bool>& setting, SaveKeyBool key, bool value) {
    if (value == setting.Value()) return false;
    setting.SetValue(value);
    // Without a SaveManager the choice still takes effect, but lasts only as long as this
    // instance.
    if (SaveManager* save = SaveManager::I()) {
        save->Set(key, value);
        // At once, as the mute choice: a kill right after must not lose it.
        save->Save();
    }
    return true;
}

// A choice of the registered instance; off where none exists.
bool On(const engine::ObservableValue<bool>& (PlayerSettings::*setting)() const) {
    const PlayerSettings* settings = PlayerSettings::I();
    return settings && (settings->*setting)().Value();
}

// Animators play their clips' still tracks while this is on.
void TellAnimators(bool reducedMotion) {
    engine::Runtime::Current().Service<engine::MotionPreference>().reduced = reducedMotion;
}

}  // namespace

PlayerSettings* PlayerSettings::I() {
    return Instance().Get();
}

bool PlayerSettings::ReducedMotionOn() {
    return On(&PlayerSettings::reducedMotion);
}

bool PlayerSettings::ColourAidOn() {
    return On(&PlayerSettings::colourAid);
}

bool PlayerSettings::VibrationOn() {
    return On(&PlayerSettings::vibration);
}

void PlayerSettings::SetReducedMotion(bool value) {
    if (Change(reducedMotionValue, SaveKeyBool::REDUCED_MOTION, value)) TellAnimators(value);
}

void PlayerSettings::SetColourAid(bool value) {
    Change(colourAidValue, SaveKeyBool::COLOUR_AID, value);
}

void PlayerSettings::SetVibration(bool value) {
    Change(vibrationValue, SaveKeyBool::VIBRATION_ON, value);
}

void PlayerSettings::Awake() {
    // A later copy leaves before touching the values or the animators, so the first instance's
    // choices stand.
    if (Instance().Get()) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance() = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    const SaveManager* save = SaveManager::I();
    const SettingOverrides& run = engine::Runtime::Current().Service<SettingOverrides>();
    // An override can only switch a choice on: with run true and stored false the result is true,
    // with run false the stored value decides. Nothing is written back here, so an override alone
    // doesn't alter the tables. The save tables must be loaded by now, or Get returns the false
    // defaults.
    reducedMotionValue.SetValue(run.reducedMotion ||
                                (save && save->Get(SaveKeyBool::REDUCED_MOTION, false)));
    colourAidValue.SetValue(run.colourAid || (save && save->Get(SaveKeyBool::COLOUR_AID, false)));
    vibrationValue.SetValue(run.vibration || (save && save->Get(SaveKeyBool::VIBRATION_ON, false)));
    // Awake sets the values without Change, so the animators are told here, also when the value is
    // false.
    TellAnimators(reducedMotionValue.Value());
}

void PlayerSettings::OnDestroy() {
    // A copy that removed itself in Awake also comes through here and must not unregister the real
    // instance.
    if (Instance().Get() != this) return;
    Instance() = nullptr;
    // The preference belongs to the runtime and would otherwise stay on with no instance left to
    // switch it off.
    TellAnimators(false);
}

}  // namespace lockstep
