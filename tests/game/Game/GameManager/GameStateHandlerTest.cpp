/*
 * Pins down the order in which a raise changes the process-wide state and reaches its subscribers.
 * The first test logs each delivery together with the state read during it, then compares the
 * whole log with the raises made. The second raises one event from inside another's subscriber and
 * checks that the inner delivery finishes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessApp.h"
#include "game/Game/GameManager/GameStateHandler.h"

using lockstep::GameState;
using lockstep::GameStateHandler;
using lockstep::Lane;

namespace {

/// Records every publish of every state stream, with the state seen during delivery.
class Recorder {
  public:
    // The callbacks capture this, so a Recorder has to stay where it was built while its
    // subscriptions live.
    Recorder() {
        auto note = [this](const char* what) {
            return [this, what] { log.push_back(std::string(what) + Seen()); };
        };
        subs.push_back(GameStateHandler::OnLoadEvent().Subscribe(
            [this](int id) { log.push_back("load" + std::to_string(id) + Seen()); }));
        subs.push_back(GameStateHandler::OnInitializeEvent().Subscribe(note("init")));
        subs.push_back(GameStateHandler::OnWaitingEvent().Subscribe(note("waiting")));
        subs.push_back(GameStateHandler::OnPlayEvent().Subscribe(note("play")));
        subs.push_back(GameStateHandler::OnClearEvent().Subscribe(note("clear")));
        subs.push_back(GameStateHandler::OnGameOverEvent().Subscribe([this](Lane lane) {
            log.push_back(std::string(lane == Lane::First ? "over1" : "over2") + Seen());
        }));
        subs.push_back(GameStateHandler::OnPauseEvent().Subscribe(note("pause")));
    }
    std::vector<std::string> log;

  private:
    static std::string Seen() {
        return "@" + std::to_string(static_cast<int>(GameStateHandler::Current()));
    }
    // Declared after log and so destroyed before it, since members go in reverse order of
    // declaration.
    std::vector<engine::Subscription> subs;
};

}  // namespace

TEST(GameStateHandler, RaisesSetTheStateFirstAndSkipOnlyRepeatsOfGuardedStates) {
    engine::HeadlessApp app;
    GameStateHandler::OnLoad(0);  // a known starting point: the state is process-wide
    // Built after the starting load, so that load is not in the log.
    Recorder r;
    const lockstep::StageData data;
    GameStateHandler::OnLoad(2);
    GameStateHandler::OnLoad(2);  // never skipped
    GameStateHandler::OnInitialize(data);
    GameStateHandler::OnInitialize(data);  // skipped
    GameStateHandler::OnWaiting();
    GameStateHandler::OnWaiting();  // skipped
    GameStateHandler::OnPlay();
    GameStateHandler::OnPlay();  // skipped
    GameStateHandler::OnGameOver(Lane::First);
    GameStateHandler::OnGameOver(Lane::Second);  // never skipped
    GameStateHandler::OnClear();
    GameStateHandler::OnClear();  // skipped
    GameStateHandler::OnPause();
    GameStateHandler::OnPause();    // never skipped
    GameStateHandler::OnWaiting();  // the resume path publishes again
    // Fifteen raises leave eleven entries, because four repeats are dropped. The number after @ is
    // the state during delivery, which is already the new one: init reads 1, not the 0 left by the
    // load. The last waiting gets through because the state before it was Pause.
    EXPECT_EQ(r.log, (std::vector<std::string>{"load2@0", "load2@0", "init@1", "waiting@2",
                                               "play@3", "over1@5", "over2@5", "clear@4", "pause@6",
                                               "pause@6", "waiting@2"}));
    EXPECT_EQ(GameStateHandler::Current(), GameState::Waiting);
}

TEST(GameStateHandler, NestedRaisesReachEveryoneBeforeTheOuterDeliveryGoesOn) {
    engine::HeadlessApp app;
    // Leaves a state other than Initialize behind, so the nested raise below is not dropped as a
    // repeat.
    GameStateHandler::OnLoad(0);
    std::vector<std::string> log;
    auto inner = GameStateHandler::OnLoadEvent().Subscribe([&](int) {
        log.push_back("first load subscriber");
        GameStateHandler::OnInitialize(lockstep::StageData{});
    });
    auto initSub = GameStateHandler::OnInitializeEvent().Subscribe([&] { log.push_back("init"); });
    auto late = GameStateHandler::OnLoadEvent().Subscribe([&](int) {
        log.push_back("second load subscriber sees " +
                      std::to_string(static_cast<int>(GameStateHandler::Current())));
    });
    GameStateHandler::OnLoad(1);
    // The second subscriber handles a load but reads 1, the state set by the nested initialize. A
    // subscriber therefore cannot count on the current state matching the event it is handling.
    EXPECT_EQ(log, (std::vector<std::string>{"first load subscriber", "init",
                                             "second load subscriber sees 1"}));
}
