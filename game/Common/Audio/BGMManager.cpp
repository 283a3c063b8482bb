/*
 * Keeps a ring of audio sources, an index marking the current one, and the name last asked for.
 * Plain calls act on the current source and do nothing when there is none; TransitionPlay starts
 * the clip on the next source, fades the two against each other and moves the index on. Init has
 * to run first, as it fills the ring.
 */
#include "game/Common/Audio/BGMManager.h"

#include "engine/audio/AudioTweens.h"

namespace lockstep {

void BGMManager::Awake() {
    Init();
}

void BGMManager::Init() {
    audioSources.clear();
    for (engine::AudioSource* source :
         gameObject().GetComponentsInChildren<engine::AudioSource>()) {
        audioSources.emplace_back(source);
    }
    currentAudioSourceIdx = 0;
    currentClipName.clear();
}

engine::AudioSource* BGMManager::CurrentSource() const {
    // With no sources, index 0 is not below size 0, so callers get null instead of an out-of-range
    // read.
    if (currentAudioSourceIdx >= static_cast<int>(audioSources.size())) return nullptr;
    return audioSources[static_cast<size_t>(currentAudioSourceIdx)].Get();
}

std::shared_ptr<const engine::AudioClip> BGMManager::ClipFor(const std::string& name) const {
    if (name.empty()) return clips.empty() ? nullptr : clips.front().Clip;
    return ClipData::Find(clips, name);
}

void BGMManager::Play(const std::string& clipName) {
    engine::AudioSource* source = CurrentSource();
    // Stored before the source check, so the name is kept for a later Play("") even when there is
    // no source now.
    if (!clipName.empty()) currentClipName = clipName;
    std::shared_ptr<const engine::AudioClip> clip = ClipFor(currentClipName);
    if (!source) return;
    // Stop leaves the source disabled, so it is enabled again before playing.
    source->SetEnabled(true);
    source->SetClip(std::move(clip));
    source->Play();
}

void BGMManager::Stop() {
    if (engine::AudioSource* source = CurrentSource()) {
        source->SetEnabled(false);
        source->Stop();
    }
}

void BGMManager::Pause() {
    if (engine::AudioSource* source = CurrentSource()) source->Pause();
}

void BGMManager::UnPause() {
    if (engine::AudioSource* source = CurrentSource()) source->UnPause();
}

void BGMManager::ChangePitch(float pitch) {
    if (engine::AudioSource* source = CurrentSource()) source->SetPitch(pitch);
}

bool BGMManager::IsPlaying() const {
    const engine::AudioSource* source = CurrentSource();
    return source && source->isPlaying();
}

void BGMManager::TransitionPlay(const std::string& clipName) {
    if (audioSources.size() < 2) {
        Play(clipName);
        return;
    }
    const std::string name = clipName.empty() ? currentClipName : clipName;
    std::shared_ptr<const engine::AudioClip> clip = ClipFor(name);
    engine::AudioSource* current = CurrentSource();
    // Wraps round: with two sources, index 1 gives (1 + 1) % 2 = 0.
    const int nextIdx = (currentAudioSourceIdx + 1) % static_cast<int>(audioSources.size());
    engine::AudioSource* next = audioSources[static_cast<size_t>(nextIdx)].Get();
    // Leaves before anything is changed, so a name without a clip keeps the current music, stored
    // name and running fades.
    if (!clip || !current || !next) return;
    // A fade still running from an earlier transition would fight the new one.
    fadeOut.Kill();
    fadeIn.Kill();
    next->SetEnabled(true);
    next->SetClip(std::move(clip));
    next->SetVolume(0);
    next->Play();
    currentClipName = name;
    // The callback captures a handle rather than a pointer, because the source may be destroyed
    // before the fade completes.
    engine::Handle<engine::AudioSource> old = current;
    fadeOut = engine::AudioTweens::VolumeTo(*current, 0, TRANSITION_DURATION).OnComplete([old] {
        if (engine::AudioSource* source = old.Get()) source->Stop();
    });
    fadeIn = engine::AudioTweens::VolumeTo(*next, 1, TRANSITION_DURATION);
    currentAudioSourceIdx = nextIdx;
}

}  // namespace lockstep
