#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/Subscription.h"
#include "game/Assets/PlayerTemplates.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/PlayerController.h"
#include "game/Game/Player/PlayerGenerator.h"
#include "game/Game/Player/PlayerManager.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Player/PlayerViewer.h"
#include "game/Game/Stage/Data/StageData.h"
#include "game/Game/Timer/GameTimer.h"

namespace playertest {

using lockstep::Direction;

inline const engine::Color FIRST_COLOR{0.9f, 0.2f, 0.1f, 1.0f};
inline const engine::Color SECOND_COLOR{0.1f, 0.3f, 0.8f, 1.0f};
/// Where the second lane starts in the stages below.
inline const glm::vec3 SECOND_LANE_START{3.0f, 0.0f, 1.0f};

/// A stage with the given lanes, two distinct colours and the second lane off the origin.
inline lockstep::StageData MakeStage(std::vector<Direction> first, std::vector<Direction> second) {
    lockstep::StageData data;
    data.FirstDirections = std::move(first);
    data.SecondDirections = std::move(second);
    data.FirstPosOffset = SECOND_LANE_START;
    data.Colors = {FIRST_COLOR, SECOND_COLOR};
    return data;
}

inline void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

inline void ExpectColorEq(engine::Color actual, engine::Color expected) {
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "channel " << i;
}

/// Every T in the active scene, in scene and tree order.
template <class T>
std::vector<T*> FindAll() {
    std::vector<T*> found;
    engine::Scene* scene = engine::Runtime::Current().scenes().GetActiveScene();
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
    }
    return found;
}

/// An audio service with no players behind it, and every effect request it gets, in order.
class SoundLog {
  public:
    struct Request {
        std::string name;
        float volume;
    };

    SoundLog() {
        engine::GameObject::Create("AudioManager").AddComponent<lockstep::AudioManager>();
        subscription = lockstep::AudioManager::OnSERequest().Subscribe(
            [this](const std::string& name, float volume) {
                requests.push_back({name, volume});
            });
    }

    /// How often `name` was asked for at this volume since the last Clear.
    int Count(const std::string& name, float volume) const {
        int n = 0;
        for (const Request& r : requests) n += r.name == name && r.volume == volume ? 1 : 0;
        return n;
    }
    int Total() const { return static_cast<int>(requests.size()); }
    void Clear() { requests.clear(); }

  private:
    std::vector<Request> requests;
    engine::Subscription subscription;
};

/// The players' part of a game scene: clock, generator, swapper and manager wired as the
/// scene does it, a stage initialized, and the ticks counted.
class PlayerScene {
  public:
    explicit PlayerScene(const lockstep::StageData& data =
                             MakeStage({Direction::Forward, Direction::Right, Direction::Forward},
                                       {Direction::Forward, Direction::Forward, Direction::Left}))
        : stage(data) {
        engine::GameObject::Create("GameTimer").AddComponent<lockstep::GameTimer>();
        engine::GameObject& players = engine::GameObject::Create("Players");
        generator = &players.AddComponent<lockstep::PlayerGenerator>();
        generator->playerTemplate = lockstep::PlayerTemplates::Player();
        engine::GameObject& swap = engine::GameObject::Create("PlayerSwapper");
        swapper = &swap.AddComponent<lockstep::PlayerSwapper>();
        swapper->swapTemplate = lockstep::PlayerTemplates::SwapEffect();
        engine::GameObject& manage = engine::GameObject::Create("PlayerManager");
        auto& manager = manage.AddComponent<lockstep::PlayerManager>();
        manager.generator = generator;
        manager.swapper = swapper;
        tickCounter = lockstep::GameTimer::Timing().Subscribe([this] { ++ticks; });
        Initialize();
    }

    /// Load and initialize, as the stage manager raises them.
    void Initialize() {
        lockstep::GameStateHandler::OnLoad(0);
        lockstep::GameStateHandler::OnInitialize(stage);
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) app.Step();
    }
    /// Runs frames up to and including the next timing tick.
    void StepToTick() {
        const int before = ticks;
        while (ticks == before) app.Step();
    }
    /// Waiting, then play raised from inside the next tick as the tap-to-start prompt does,
    /// so that tick still finds the players waiting and the next one carries 1.
    void StartPlay() {
        lockstep::GameStateHandler::OnWaiting();
        playStarter = lockstep::GameTimer::Timing().First().Subscribe(
            [] { lockstep::GameStateHandler::OnPlay(); });
        StepToTick();
    }

    /// The newest player on a lane (0 or 1); older ones may linger until the frame ends.
    lockstep::PlayerController& Player(size_t lane) const {
        engine::Transform& root = generator->transform();
        return *root.GetChild(root.childCount() - 2 + lane)
                    .gameObject()
                    .GetComponent<lockstep::PlayerController>();
    }
    lockstep::PlayerViewer& Viewer(size_t lane) const {
        return *Player(lane).GetComponent<lockstep::PlayerViewer>();
    }
    engine::MeshRenderer& Model(size_t lane) const {
        return *Player(lane).gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    }
    engine::Transform& Root(size_t lane) const { return Player(lane).transform(); }

    engine::HeadlessApp app;  // first: everything below goes before the runtime does
    SoundLog sounds;
    lockstep::StageData stage;
    lockstep::PlayerGenerator* generator = nullptr;
    lockstep::PlayerSwapper* swapper = nullptr;
    int ticks = 0;

  private:
    engine::Subscription tickCounter;
    engine::Subscription playStarter;
};

}  // namespace playertest
