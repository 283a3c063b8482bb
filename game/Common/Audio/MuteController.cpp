#include "game/Common/Audio/MuteController.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Handle.h"
#include "engine/platform/MuteAction.h"
#include "game/Common/Save/SaveManager.h"

namespace lockstep {

namespace {

constexpr auto SOUND_MUTED = SaveManager::SaveKeyBool::SOUND_MUTED;

engine::Handle<MuteController>& Instance() {
    static auto* instance = new engine::Handle<MuteController>();
    return *instance;
}

}  // namespace

MuteController* MuteController::I() {
    return Instance().Get();
}

void MuteController::SetMuted(bool value) {
    if (value == isMuted.Value()) return;
    // Applied before the subscribers hear of it, so a button drawn then shows what is heard.
    Apply(value);
    isMuted.SetValue(value);
    if (SaveManager* save = SaveManager::I()) {
        save->Set(SOUND_MUTED, value);
        // At once: a player who mutes and quits by a kill expects the choice kept.
        save->Save();
    }
}

void MuteController::Awake() {
    // A copy arriving with a later scene goes with its object, which the audio service removes.
    if (Instance().Get()) return;
    Instance() = this;
    if (musicGroup) musicVolume = musicGroup->volume();
    if (effectsGroup) effectsVolume = effectsGroup->volume();
    const SaveManager* save = SaveManager::I();
    isMuted.SetValue(save && save->Get(SOUND_MUTED, false));
    Apply(isMuted.Value());
    engine::MuteAction::OnMute().Subscribe([this] { ToggleMute(); }).AddTo(*this);
}

void MuteController::OnDestroy() {
    if (Instance().Get() == this) Instance() = nullptr;
}

void MuteController::Apply(bool silent) const {
    if (musicGroup) musicGroup->SetVolume(silent ? 0.0f : musicVolume);
    if (effectsGroup) effectsGroup->SetVolume(silent ? 0.0f : effectsVolume);
}

}  // namespace lockstep
