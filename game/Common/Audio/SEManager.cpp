/*
 * Plays effects on a pool of sources built in Awake. Play looks up the clip, asks
 * GetFreeAudioSourceIdx for a slot, and records the priority and name there; later slot choices
 * read the priority, and Stop reads the name. The pool and the name list are matched by index, so
 * they must keep the same length.
 */
#include "game/Common/Audio/SEManager.h"

namespace lockstep {

void SEManager::Awake() {
    AttachAudioSources(AUDIO_SOURCE_NUM);
}

void SEManager::AttachAudioSources(int num) {
    for (int i = 0; i < num; ++i) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetOutputAudioMixerGroup(mixerGroup);
        audioSources.push_back(AudioSourceData{source, DEFAULT_PRIORITY});
    }
    // One name per source, so no index of the pool falls outside the records.
    playedClipNames.assign(audioSources.size(), std::string());
}

void SEManager::Play(const std::string& clipName, float volume, int priority) {
    std::shared_ptr<const engine::AudioClip> clip = GetClipByName(clipName);
    if (!clip) return;
    const int i = GetFreeAudioSourceIdx(priority);
    // An empty pool still yields index 0, which this check turns away before the access below.
    if (i >= static_cast<int>(audioSources.size())) return;
    AudioSourceData& entry = audioSources[static_cast<size_t>(i)];
    engine::AudioSource* source = entry.audioSource.Get();
    if (!source) return;
    // Stop("") and SetSourcesEnabled(false) leave sources disabled, so the chosen one is enabled
    // before it plays.
    source->SetEnabled(true);
    entry.priority = priority;
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->Play();
    playedClipNames[static_cast<size_t>(i)] = clipName;
}

void SEManager::Stop(const std::string& clipName) {
    for (size_t i = 0; i < audioSources.size(); ++i) {
        engine::AudioSource* source = audioSources[i].audioSource.Get();
        if (!source) continue;
        if (clipName.empty()) {
            source->SetEnabled(false);
        } else if (playedClipNames[i] == clipName) {
            source->Stop();
        }
    }
}

void SEManager::SetSourcesEnabled(bool isEnabled) {
    for (const AudioSourceData& entry : audioSources) {
        if (engine::AudioSource* source = entry.audioSource.Get()) source->SetEnabled(isEnabled);
    }
}

int SEManager::GetFreeAudioSourceIdx(int priority) const {
    const int count = static_cast<int>(audioSources.size());
    for (int i = 0; i < count; ++i) {
        const engine::AudioSource* source = audioSources[static_cast<size_t>(i)].audioSource.Get();
        if (source && !source->isPlaying()) return i;
    }
    // Reached when no idle source was found. Equal priority gives way too: with entries at 200,
    // 128 and 50, a request at 128 takes index 1, not the lower value at index 2.
    for (int i = 0; i < count; ++i) {
        if (audioSources[static_cast<size_t>(i)].priority <= priority) return i;
    }
    // When every entry's priority is above the request, the effect is not dropped: it takes slot 0
    // and replaces what plays there.
    return 0;
}

std::shared_ptr<const engine::AudioClip> SEManager::GetClipByName(const std::string& name) const {
    return ClipData::Find(clips, name);
}

}  // namespace lockstep
