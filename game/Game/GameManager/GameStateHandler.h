#pragma once

#include <cstdint>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "game/Game/GameManager/GameState.h"
#include "game/Game/Stage/Data/Lane.h"
#include "game/Game/Stage/Data/StageData.h"

namespace lockstep {

/// The game's state and one stream per state, once per process. Each raise operation sets
/// the state first and publishes second, so every subscriber already sees the new state.
class GameStateHandler {
  public:
    /// The current state; Loading until the first raise.
    static GameState Current();

    static engine::Observable<int> OnLoadEvent();
    static engine::Observable<StageData> OnInitializeEvent();
    static engine::Observable<> OnWaitingEvent();
    static engine::Observable<> OnPlayEvent();
    static engine::Observable<> OnClearEvent();
    static engine::Observable<Lane> OnGameOverEvent();
    static engine::Observable<> OnPauseEvent();
    /// Subscriptions made so far to OnGameOverEvent and to OnPauseEvent.
    static const uint64_t& GameOverSubscriptions();
    static const uint64_t& PauseSubscriptions();

    /// Never skipped.
    static void OnLoad(int puzzleId);
    /// Skipped while already Initialize.
    static void OnInitialize(const StageData& stageData);
    /// Skipped while already Waiting.
    static void OnWaiting();
    /// Skipped while already Play.
    static void OnPlay();
    /// Skipped while already Clear.
    static void OnClear();
    /// Never skipped: every wrong verdict publishes its own.
    static void OnGameOver(Lane gameOverLane);
    /// Never skipped.
    static void OnPause();

  private:
    template <class Stream, class... Args>
    static void Raise(GameState state, Stream& stream, const Args&... args);
};

}  // namespace lockstep
