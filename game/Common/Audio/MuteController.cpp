/*
 * Holds three choices (mute, effects, music) and derives from them what is heard. The toggle and
 * the switches work out a new triple and hand it to Change, which saves what differs and calls
 * Apply; Apply sets the group volumes, then the observable values. Awake loads the saved triple,
 * applies it and connects the platform's mute action to ToggleMute.
 */
#include "game/Common/Audio/MuteController.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Handle.h"
#include "engine/platform/MuteAction.h"
#include "game/Common/Save/SaveManager.h"

namespace lockstep {

namespace {

using SaveKeyBool = SaveManager::SaveKeyBool;

engine::Handle<MuteController>& Instance() {
    static auto* instance = new engine::Handle<MuteController>();
    return *instance;
}

}  // namespace

MuteController* MuteController::I() {
    return Instance().Get();
}

void MuteController::ToggleMute() {
    // From (mute off, effects on, music off) one press gives (on, on, off), and the next restores
    // (off, on, off).
    if (!isSilent.Value()) {
        Change(true, effectsOn, musicOn);
    } else if (muteOn && (effectsOn || musicOn)) {
        Change(false, effectsOn, musicOn);
    } else {
        Change(false, true, true);
    }
}

void MuteController::SetEffects(bool heard) {
    // Compared with what is heard, not with the stored choice: while muted, SetEffects(true) goes
    // through even if effectsOn is already true.
    if (heard == effectsAudible.Value()) return;
    // Music is passed as heard, so from a mute with both choices on, SetEffects(true) yields
    // (false, true, false) and music is now stored as off.
    Change(false, heard, musicAudible.Value());
}

void MuteController::SetMusic(bool heard) {
    if (heard == musicAudible.Value()) return;
    Change(false, effectsAudible.Value(), heard);
}

void MuteController::Change(bool mute, bool effects, bool music) {
    if (mute == muteOn && effects == effectsOn && music == musicOn) return;
    if (SaveManager* save = SaveManager::I()) {
        if (mute != muteOn) save->Set(SaveKeyBool::SOUND_MUTED, mute);
        if (effects != effectsOn) save->Set(SaveKeyBool::EFFECTS_ON, effects);
        if (music != musicOn) save->Set(SaveKeyBool::MUSIC_ON, music);
        // At once: a player who mutes and quits by a kill expects the choice kept.
        save->Save();
    }
    // Assigned after the save block, which needs the old values to tell which keys changed.
    muteOn = mute;
    effectsOn = effects;
    musicOn = music;
    Apply();
}

void MuteController::Apply() {
    const bool effects = !muteOn && effectsOn;
    const bool music = !muteOn && musicOn;
    // Applied before the subscribers hear of it, so a button drawn then shows what is heard.
    if (musicGroup) musicGroup->SetVolume(music ? musicVolume : 0.0f);
    if (effectsGroup) effectsGroup->SetVolume(effects ? effectsVolume : 0.0f);
    isMuted.SetValue(muteOn);
    effectsAudible.SetValue(effects);
    musicAudible.SetValue(music);
    isSilent.SetValue(!effects && !music);
}

void MuteController::Awake() {
    // A copy arriving with a later scene goes with its object, which the audio service removes.
    if (Instance().Get()) return;
    Instance() = this;
    // Read before Apply, which may set the groups to 0; afterwards the audible level could no
    // longer be recovered.
    if (musicGroup) musicVolume = musicGroup->volume();
    if (effectsGroup) effectsVolume = effectsGroup->volume();
    if (const SaveManager* save = SaveManager::I()) {
        muteOn = save->Get(SaveKeyBool::SOUND_MUTED, false);
        effectsOn = save->Get(SaveKeyBool::EFFECTS_ON, true);
        musicOn = save->Get(SaveKeyBool::MUSIC_ON, true);
    }
    Apply();
    engine::MuteAction::OnMute().Subscribe([this] { ToggleMute(); }).AddTo(*this);
}

void MuteController::OnDestroy() {
    if (Instance().Get() == this) Instance() = nullptr;
}

}  // namespace lockstep
