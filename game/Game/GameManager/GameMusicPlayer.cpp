#include "game/Game/GameManager/GameMusicPlayer.h"

#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/BGMManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Timer/GameTimer.h"

namespace lockstep {

namespace {

void StopMusic() {
    if (AudioManager* audio = AudioManager::I()) audio->BGMStop();
}

}  // namespace

void GameMusicPlayer::Awake() {
    GameTimer::Timing()
        .Where([] {
            const GameState state = GameStateHandler::Current();
            return state == GameState::Waiting || state == GameState::Play;
        })
        .Subscribe([] {
            AudioManager* audio = AudioManager::I();
            const BGMManager* bgm = audio ? audio->bgmManager.Get() : nullptr;
            // Started inside the tick, the loop's first sample is the tick's; being a whole
            // number of beats long, it keeps every later beat on a tick.
            if (bgm && !bgm->IsPlaying()) audio->BGMPlay(MUSIC_CLIP);
        })
        .AddTo(*this);
    GameStateHandler::OnInitializeEvent()
        .Subscribe([](const StageData&) { StopMusic(); })
        .AddTo(*this);
    GameStateHandler::OnClearEvent().Subscribe(StopMusic).AddTo(*this);
    GameStateHandler::OnGameOverEvent().Subscribe([](Lane) { StopMusic(); }).AddTo(*this);
    GameStateHandler::OnPauseEvent().Subscribe(StopMusic).AddTo(*this);
}

}  // namespace lockstep
