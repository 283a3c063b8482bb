/*
 * Forwards each music or effect call to the player it belongs to, and drops it when that player's
 * handle is empty. The first instance to awake registers itself in process-wide state; effect
 * requests are published on a subject in that same state, which works without any instance.
 */
#include "game/Common/Audio/AudioManager.h"

#include "engine/rx/Subject.h"
#include "game/Common/Audio/BGMManager.h"
#include "game/Common/Audio/SEManager.h"

namespace lockstep {

namespace {

// One per process, like the instance: tools subscribe before any scene exists.
struct Service {
    engine::Handle<AudioManager> instance;
    engine::Subject<std::string, float> seRequests;
};

Service& S() {
    // Allocated on first use and never deleted, so it stays usable even during static destruction.
    static auto* service = new Service();
    return *service;
}

}  // namespace

AudioManager* AudioManager::I() {
    return S().instance.Get();
}

engine::Observable<std::string, float> AudioManager::OnSERequest() {
    return S().seRequests.AsObservable();
}

void AudioManager::BGMPlay(const std::string& clipName) {
    if (BGMManager* bgm = bgmManager.Get()) bgm->Play(clipName);
}

void AudioManager::BGMStop() {
    if (BGMManager* bgm = bgmManager.Get()) bgm->Stop();
}

void AudioManager::SEPlay(const std::string& clipName, float volume, int priority) {
    // Published even when no effect player is set or the name is unknown, so listeners also see
    // requests that make no sound.
    S().seRequests.OnNext(clipName, volume);
    if (SEManager* se = seManager.Get()) se->Play(clipName, volume, priority);
}

void AudioManager::SEStop(const std::string& clipName) {
    if (SEManager* se = seManager.Get()) se->Stop(clipName);
}

void AudioManager::SoundEnable(bool isEnable) {
    if (BGMManager* bgm = bgmManager.Get()) bgm->gameObject().SetActive(isEnable);
    if (SEManager* se = seManager.Get()) se->gameObject().SetActive(isEnable);
}

void AudioManager::Awake() {
    if (S().instance.Get()) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    S().instance = this;
}

void AudioManager::OnDestroy() {
    // A duplicate destroyed by Awake must not unregister the first instance.
    if (S().instance.Get() == this) S().instance = nullptr;
}

}  // namespace lockstep
