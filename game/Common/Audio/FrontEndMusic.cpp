/*
 * Asks for the menu loop in Start unless the current source is already sounding it; without an
 * audio service or music player it does nothing.
 */
#include "game/Common/Audio/FrontEndMusic.h"

#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/BGMManager.h"

namespace lockstep {

void FrontEndMusic::Start() {
    AudioManager* audio = AudioManager::I();
    const BGMManager* bgm = audio ? audio->bgmManager.Get() : nullptr;
    if (!bgm) return;
    const engine::AudioSource* source = bgm->CurrentSource();
    // The clip name is compared too, because different music may be playing and has to be
    // replaced.
    const bool playing =
        bgm->IsPlaying() && source && source->clip() && source->clip()->name() == MUSIC_CLIP;
    if (!playing) audio->BGMPlay(MUSIC_CLIP);
}

}  // namespace lockstep
