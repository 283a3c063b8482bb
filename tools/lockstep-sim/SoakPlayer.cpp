#include "SoakPlayer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "StageSolver.h"
#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScriptedInput.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/PauseCanvasTemplates.h"
#include "game/Assets/SelectScene.h"
#include "game/Assets/ThanksScene.h"
#include "game/Assets/TitleScene.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Select/StageButtonGenerator.h"
#include "game/Thanks/ThanksUIController.h"

namespace lockstep {

namespace {

using Fill = engine::AdSettings::Fill;

// The fill from stage to stage of a loop. The interstitial is due at every fifth event and a
// stage gives two (a game over, a clear), so a loop of five stages has it due in the second
// and the fourth: the reload after the first show stays loading for ever, the show due next
// gives up and reloads into failures, and the third stage's loads fill again.
constexpr std::array<Fill, 5> FILLS = {Fill::Always, Fill::Never, Fill::Always, Fill::Fail,
                                       Fill::Always};

// Long enough for a screen's entrance, so each press lands on what a player would see.
constexpr double REACTION = 0.5;
constexpr double PAUSE_SCREEN_UP = 1.0;

// Which buttons lead on from a scene that is not the game's, tried in order: the first one
// present is pressed. A front-end scene joins the soak with a line here.
struct Route {
    const char* scene;
    std::vector<std::string> buttons;
    double after = 0;  // seconds the scene takes before its buttons are there
};

}  // namespace

SoakPlayer::SoakPlayer(engine::Runtime& runtime, const StageListData& stages, int firstStage,
                       double frameDelta)
    : runtime(runtime), stages(stages), firstStage(firstStage), frameDelta(frameDelta) {
    // A player who has come as far as the first stage: its button is offered on the select.
    engine::PreferenceStore& store = runtime.Service<engine::Preferences>().store();
    const std::string unlocked = SaveManager::StoreKey(SaveManager::SaveKeyInt::UNLOCKED_STAGE);
    if (store.GetInt(unlocked, 0) < firstStage) store.SetInt(unlocked, firstStage);
    subscriptions.push_back(
        GameStateHandler::OnLoadEvent().Subscribe([this](int id) { OnLoad(id); }));
    subscriptions.push_back(GameStateHandler::OnWaitingEvent().Subscribe([this] { OnWaiting(); }));
    subscriptions.push_back(GameStateHandler::OnPlayEvent().Subscribe([this] { OnPlay(); }));
    subscriptions.push_back(
        GameStateHandler::OnClearEvent().Subscribe([this] { ++counts.clears; }));
    subscriptions.push_back(GameStateHandler::OnGameOverEvent().Subscribe([this](Lane) {
        // Both goals can fail in one step: one game over for the soak.
        if (!retrying) ++counts.gameOvers;
        retrying = true;
    }));
    subscriptions.push_back(
        engine::AdService::Current().OnAdEvent().Subscribe([this](engine::AdService::Event e) {
            if (e == engine::AdService::Event::Show) ++counts.adsShown;
            if (e == engine::AdService::Event::Failed) ++counts.adsFailed;
        }));
    sceneListener = runtime.scenes().AddSceneLoadedListener(
        [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

SoakPlayer::~SoakPlayer() {
    runtime.scenes().RemoveSceneLoadedListener(sceneListener);
}

void SoakPlayer::Schedule(double delay, Kind kind, std::vector<std::string> names) {
    pending.push_back({engine::Time::time() + delay, kind, std::move(names)});
}

void SoakPlayer::QueueDue(engine::InputQueue& input, double frameEnd) {
    const auto notDue = std::stable_partition(pending.begin(), pending.end(), [&](const Action& a) {
        return a.time <= frameEnd + frameDelta / 2;
    });
    for (auto it = pending.begin(); it != notDue; ++it) {
        if (it->kind == Kind::Tap) {
            engine::ScriptedInput::Tap(input);
        } else if (it->kind == Kind::Back) {
            input.Back();
        } else {
            for (const std::string& name : it->names) {
                if (engine::GameObject::Find(name)) {
                    input.ClickOn(name);
                    break;
                }
            }
        }
    }
    pending.erase(pending.begin(), notDue);
}

void SoakPlayer::OnLoad(int id) {
    if (id != stageId) {
        stageId = id;
        intent = Intent::Fail;
        paused = false;
    } else if (retrying) {
        intent = Intent::Clear;
    }
    retrying = false;
    const size_t fill = static_cast<size_t>(id - firstStage) % FILLS.size();
    runtime.Service<engine::AdService>().settings().fill = FILLS[fill];
}

void SoakPlayer::OnWaiting() {
    if (!detoured && stageId == firstStage) {
        // To the stage select and back to the same stage.
        detoured = true;
        ++counts.backButtons;
        Schedule(REACTION, Kind::Click, {GameScene::BACK_BUTTON});
    } else if (!paused) {
        // Resuming waits again, and the next waiting starts the stage.
        paused = true;
        ++counts.pauses;
        Schedule(REACTION, Kind::Back);
        Schedule(REACTION + PAUSE_SCREEN_UP, Kind::Click, {PauseCanvasTemplates::RESUME_BUTTON});
    } else {
        Schedule(REACTION, Kind::Tap);
    }
}

void SoakPlayer::OnPlay() {
    const StageSolver::Solution solution = StageSolver::Solve(*stages.GetStageData(stageId));
    if (intent == Intent::Fail) {
        // Missing the first swap fails a stage that needs one; a swap fails one that needs none.
        if (solution.FewestTaps() == 0) Schedule(REACTION / 2, Kind::Tap);
        return;
    }
    // The windows count from the tick that started play.
    for (const StageSolver::TapWindow& w : solution.windows) {
        Schedule(frameDelta + (w.from + w.to) / 2, Kind::Tap);
    }
}

void SoakPlayer::OnSceneLoaded(engine::Scene& scene) {
    ++counts.scenes;
    if (scene.name() == ThanksScene::NAME) {
        ++counts.loops;
        detoured = false;
    }
    const std::vector<Route> routes = {
        {TitleScene::NAME, {TitleScene::PLAY_BUTTON}, TitleScene::SHOW_LENGTH},
        // The thanks screen takes presses once its entrance has blinked the title.
        {ThanksScene::NAME,
         {ThanksScene::TITLE_BUTTON},
         ThanksUIController::COVER_START + ThanksUIController::COVER_DURATION +
             ThanksUIController::BLINK_OFF + ThanksUIController::BLINK_ON},
        {SelectScene::NAME, {StageButtonGenerator::BUTTON_PREFIX + std::to_string(firstStage + 1)}},
    };
    for (const Route& route : routes) {
        if (scene.name() == route.scene) {
            Schedule(route.after + REACTION, Kind::Click, route.buttons);
        }
    }
}

}  // namespace lockstep
