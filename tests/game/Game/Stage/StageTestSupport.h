#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Subscription.h"
#include "game/Assets/StageTemplates.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Stage/Data/StageData.h"
#include "game/Game/Stage/StageChecker.h"
#include "game/Game/Stage/StageGenerator.h"
#include "game/Game/Stage/StageShower.h"
#include "game/Game/Timer/GameTimer.h"

namespace stagetest {

using lockstep::Direction;
using lockstep::FloorGimmickData;
using lockstep::GameState;
using lockstep::GameStateHandler;
using lockstep::Lane;
using lockstep::PlayerType;
using lockstep::StageData;

inline const engine::Color FIRST_COLOR{0.8f, 0.3f, 0.2f, 1.0f};
inline const engine::Color SECOND_COLOR{0.2f, 0.4f, 0.7f, 1.0f};
/// Where the second lane starts in the stages below.
inline const glm::vec3 SECOND_LANE_START{3.0f, 0.0f, 0.0f};
/// Seconds per tick, as the clock runs.
constexpr double TICK = 0.5;
constexpr float EPS = 1e-4f;

/// Two straight lanes of `steps` forward steps, the second off the origin, two colours.
inline StageData Straight(int steps, PlayerType firstLaneGoal = PlayerType::First) {
    StageData data;
    data.FirstDirections.assign(static_cast<size_t>(steps), Direction::Forward);
    data.SecondDirections.assign(static_cast<size_t>(steps), Direction::Forward);
    data.FirstPosOffset = SECOND_LANE_START;
    data.Colors = {FIRST_COLOR, SECOND_COLOR};
    data.FirstLaneGoal = firstLaneGoal;
    return data;
}

/// What a tap in play does to the lane record: the two players trade lanes.
inline void SwapLanes() {
    std::swap(lockstep::PlayerSwapper::FirstLanePlayer, lockstep::PlayerSwapper::SecondLanePlayer);
}

inline void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = EPS) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

inline void ExpectColorNear(engine::Color actual, engine::Color expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], EPS) << "channel " << i;
}

/// Every game over (lane and time), clear and waiting raised while it lives.
class StateLog {
  public:
    struct GameOver {
        Lane lane;
        double time;
        bool operator==(const GameOver&) const = default;
    };

    StateLog() {
        gameOverSub = GameStateHandler::OnGameOverEvent().Subscribe([this](Lane lane) {
            gameOvers.push_back({lane, engine::Time::time()});
        });
        clearSub = GameStateHandler::OnClearEvent().Subscribe(
            [this] { clears.push_back(engine::Time::time()); });
        waitingSub = GameStateHandler::OnWaitingEvent().Subscribe(
            [this] { waitings.push_back(engine::Time::time()); });
    }

    std::vector<GameOver> gameOvers;
    std::vector<double> clears;
    std::vector<double> waitings;

  private:
    engine::Subscription gameOverSub;
    engine::Subscription clearSub;
    engine::Subscription waitingSub;
};

/// An audio service with nothing behind it, and every effect asked of it.
class SoundLog {
  public:
    struct Request {
        std::string name;
        float volume;
        double time;
    };

    SoundLog() {
        engine::GameObject::Create("AudioManager").AddComponent<lockstep::AudioManager>();
        sub = lockstep::AudioManager::OnSERequest().Subscribe(
            [this](const std::string& name, float volume) {
                requests.push_back({name, volume, engine::Time::time()});
            });
    }

    /// The requests for one effect, in order.
    std::vector<Request> Named(const std::string& name) const {
        std::vector<Request> found;
        for (const Request& r : requests) {
            if (r.name == name) found.push_back(r);
        }
        return found;
    }

    std::vector<Request> requests;

  private:
    engine::Subscription sub;
};

/// The stage half of the game scene: the clock, then the stage root with its generator,
/// reveal and checker, started by one frame, as the scene definition builds them.
class StageScene {
  public:
    explicit StageScene(double frameDelta = 1.0 / 60) : app(frameDelta) {
        engine::GameObject::Create("GameTimer").AddComponent<lockstep::GameTimer>();
        engine::GameObject& root = engine::GameObject::Create("Stage");
        generator = &root.AddComponent<lockstep::StageGenerator>();
        generator->floorTemplate = lockstep::StageTemplates::Floor();
        generator->checkPointTemplate = lockstep::StageTemplates::CheckPoint();
        generator->hoverCheckPointTemplate = lockstep::StageTemplates::HoverCheckPoint();
        generator->goalTemplate = lockstep::StageTemplates::Goal();
        root.AddComponent<lockstep::StageShower>();
        checker = &root.AddComponent<lockstep::StageChecker>();
        app.Step();
    }

    /// Loads and initializes a stage as the stage manager does, with the players on their
    /// own lanes; times below count from here.
    void Initialize(const StageData& data) {
        lockstep::PlayerSwapper::FirstLanePlayer = PlayerType::First;
        lockstep::PlayerSwapper::SecondLanePlayer = PlayerType::Second;
        GameStateHandler::OnLoad(0);
        GameStateHandler::OnInitialize(data);
        initTime = Now();
    }

    /// Starts play at the next timing tick, as the tap-to-start prompt does after a tap in
    /// Waiting; its wait is made after the pieces', so they see that tick still in Waiting.
    void StartPlayAtNextTick() {
        playStart = lockstep::GameTimer::Timing().First().Subscribe([this] {
            GameStateHandler::OnPlay();
            playTime = Now();
        });
    }

    /// Initializes, lets the reveal raise Waiting and plays from the tick after it (1.0 s
    /// after initialize).
    void InitializeAndPlay(const StageData& data) {
        Initialize(data);
        RunSinceInit(0.95);
        StartPlayAtNextTick();
        RunSinceInit(1.0);
    }

    static double Now() { return engine::Time::time(); }
    void RunSinceInit(double seconds) { app.RunUntil(initTime + seconds); }
    void RunSincePlay(double seconds) { app.RunUntil(playTime + seconds); }
    void RunFor(double seconds) { app.RunUntil(Now() + seconds); }

    engine::Transform& root() const { return generator->transform(); }

    engine::HeadlessApp app;
    lockstep::StageGenerator* generator = nullptr;
    lockstep::StageChecker* checker = nullptr;
    double initTime = 0;
    double playTime = 0;

  private:
    engine::Subscription playStart;
};

}  // namespace stagetest
