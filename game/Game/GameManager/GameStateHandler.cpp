/*
 * Keeps one process-wide state value together with an event stream for each state, which other
 * code can read, subscribe to or raise. The raising methods go through Raise, which writes the
 * state and then publishes on the matching stream. Four of them return early when their state is
 * already current, so repeated calls reach no subscriber; load, game over and pause publish on
 * every call.
 */
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

namespace {

// Created on first use and never destroyed: subscribers may outlive any scene.
struct Streams {
    GameState current = GameState::Loading;
    engine::Subject<int> load;
    engine::Subject<StageData> initialize;
    engine::Subject<> waiting;
    engine::Subject<> play;
    engine::Subject<> clear;
    engine::Subject<Lane> gameOver;
    engine::Subject<> pause;
};

// The local static is built on the first call, so a subscription made during another file's static
// initialisation already finds the streams ready.
Streams& S() {
    static Streams* streams = new Streams();
    return *streams;
}

}  // namespace

GameState GameStateHandler::Current() {
    return S().current;
}

engine::Observable<int> GameStateHandler::OnLoadEvent() {
    return S().load.AsObservable();
}
engine::Observable<StageData> GameStateHandler::OnInitializeEvent() {
    return S().initialize.AsObservable();
}
engine::Observable<> GameStateHandler::OnWaitingEvent() {
    return S().waiting.AsObservable();
}
engine::Observable<> GameStateHandler::OnPlayEvent() {
    return S().play.AsObservable();
}
engine::Observable<> GameStateHandler::OnClearEvent() {
    return S().clear.AsObservable();
}
engine::Observable<Lane> GameStateHandler::OnGameOverEvent() {
    return S().gameOver.AsObservable();
}
engine::Observable<> GameStateHandler::OnPauseEvent() {
    return S().pause.AsObservable();
}

const uint64_t& GameStateHandler::GameOverSubscriptions() {
    return S().gameOver.subscriptionsMade();
}
const uint64_t& GameStateHandler::PauseSubscriptions() {
    return S().pause.subscriptionsMade();
}

// A handler that raises another state nests inside this call, so handlers still to come on the
// outer stream see the newer state in Current().
template <class Stream, class... Args>
void GameStateHandler::Raise(GameState state, Stream& stream, const Args&... args) {
    S().current = state;
    stream.OnNext(args...);
}

void GameStateHandler::OnLoad(int puzzleId) {
    Raise(GameState::Loading, S().load, puzzleId);
}

void GameStateHandler::OnInitialize(const StageData& stageData) {
    // Only the state is compared, not the data: a different stage raised while still in Initialize
    // is dropped, and one raised after Loading is published.
    if (S().current == GameState::Initialize) return;
    Raise(GameState::Initialize, S().initialize, stageData);
}

void GameStateHandler::OnWaiting() {
    if (S().current == GameState::Waiting) return;
    Raise(GameState::Waiting, S().waiting);
}

void GameStateHandler::OnPlay() {
    if (S().current == GameState::Play) return;
    Raise(GameState::Play, S().play);
}

void GameStateHandler::OnClear() {
    if (S().current == GameState::Clear) return;
    Raise(GameState::Clear, S().clear);
}

void GameStateHandler::OnGameOver(Lane gameOverLane) {
    Raise(GameState::GameOver, S().gameOver, gameOverLane);
}

void GameStateHandler::OnPause() {
    Raise(GameState::Pause, S().pause);
}

}  // namespace lockstep
