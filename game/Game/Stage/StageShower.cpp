/*
 * Paces the reveal of a new stage from one duration that ends shortly before a timing tick.
 * ShowStage computes it from the clock's phase, hands the tiles to a repeating interval and sets a
 * one-shot timer for the moment when Waiting starts and the remaining pieces appear. Both run
 * later, so they hold their own copies of the handle lists and look each piece up again when they
 * fire.
 */
#include "game/Game/Stage/StageShower.h"

#include "engine/rx/Sources.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Game/Common/Parameter.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Stage/CheckPointController.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "game/Game/Stage/Goal/GoalController.h"
#include "game/Game/Stage/HoverCheckPointController.h"
#include "game/Game/Timer/GameTimer.h"

namespace lockstep {

namespace {

// Waiting begins this long before a timing tick, so the players appear on that tick.
constexpr double WAITING_LEAD = 0.1;
constexpr int SE_PRIORITY = 128;

template <class T>
void ShowAll(const std::vector<engine::Handle<T>>& pieces) {
    for (const auto& handle : pieces) {
        // A piece destroyed since the list was copied resolves to null and is skipped.
        if (T* piece = handle.Get()) piece->Show();
    }
}

}  // namespace

void StageShower::ShowStage(
    const std::vector<engine::Handle<FloorController>>& firstFloors,
    const std::vector<engine::Handle<FloorController>>& secondFloors,
    const std::vector<engine::Handle<CheckPointController>>& checkPoints,
    const std::vector<engine::Handle<HoverCheckPointController>>& hoverCheckPoints,
    const std::vector<engine::Handle<GoalController>>& goals) {
    const double tick = Parameter::TIMING_DURATION;
    // The rest of the current tick plus the whole extra ticks, less the lead. With a phase of 0
    // and, say, a tick of 0.5 s: 0.5 + 0.5 - 0.1 = 0.9 s.
    showDuration =
        tick - GameTimer::Time().Value() + tick * SHOW_DURATION_TIMING_COUNT - WAITING_LEAD;
    // Needs showDuration, so it must follow the line above.
    ShowFloors(firstFloors, secondFloors);
    engine::Timer(showDuration)
        .Subscribe([this, checkPoints, hoverCheckPoints, goals] {
            GameStateHandler::OnWaiting();
            ShowGimmicks(checkPoints, hoverCheckPoints, goals);
        })
        .AddTo(*this);
}

void StageShower::ShowFloors(const std::vector<engine::Handle<FloorController>>& firstFloors,
                             const std::vector<engine::Handle<FloorController>>& secondFloors) {
    // Comes before the empty check, so a stage without first-lane tiles also stops the previous
    // reveal.
    floorInterval.Dispose();
    if (firstFloors.empty()) return;
    // Pair n of n rises after n periods, which is one fade-in before the end. With 0.9 s, a 0.3 s
    // fade-in and 6 pairs, the period is 0.1 s and the last pair starts at 0.6 s. The empty check
    // above keeps the divisor from being zero.
    const double period = (showDuration - FloorController::FLOOR_FADEIN_DURATION) /
                          static_cast<double>(firstFloors.size());
    floorInterval = engine::Interval(period).Subscribe(
        [this, firstFloors, secondFloors, i = size_t{0}]() mutable {
            if (FloorController* first = firstFloors[i].Get()) first->Show();
            // The first lane sets the number of steps; the second may be shorter.
            if (i < secondFloors.size()) {
                if (FloorController* second = secondFloors[i].Get()) second->Show();
            }
            if (AudioManager* audio = AudioManager::I()) {
                audio->SEPlay("showFloor", 0.8f, SE_PRIORITY);
            }
            // Ends the interval before i could index past the first lane.
            if (++i == firstFloors.size()) floorInterval.Dispose();
        });
}

void StageShower::ShowGimmicks(
    const std::vector<engine::Handle<CheckPointController>>& checkPoints,
    const std::vector<engine::Handle<HoverCheckPointController>>& hoverCheckPoints,
    const std::vector<engine::Handle<GoalController>>& goals) {
    ShowAll(checkPoints);
    ShowAll(hoverCheckPoints);
    ShowAll(goals);
}

}  // namespace lockstep
