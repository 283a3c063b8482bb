#include "game/Game/Player/PlayerManager.h"

#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/PlayerController.h"
#include "game/Game/Player/PlayerGenerator.h"
#include "game/Game/Player/PlayerSwapper.h"

namespace lockstep {

void PlayerManager::Awake() {
    GameStateHandler::OnInitializeEvent()
        .Subscribe([this](const StageData& data) { OnInitialize(data); })
        .AddTo(*this);
    GameStateHandler::OnWaitingEvent().Subscribe([this] { OnWaiting(); }).AddTo(*this);
}

void PlayerManager::OnInitialize(const StageData& data) {
    // The first lane starts at the world origin, the second where the stage puts it.
    const std::vector<glm::vec3> positions{glm::vec3(0.0f), data.FirstPosOffset};
    std::vector<PlayerController*> created;
    if (PlayerGenerator* g = generator.Get()) created = g->GeneratePlayer(positions);
    players.assign(created.begin(), created.end());
    InitializePlayer(data, created);
    if (PlayerSwapper* s = swapper.Get()) s->Initialize(created);
}

void PlayerManager::InitializePlayer(const StageData& data,
                                     const std::vector<PlayerController*>& spawned) {
    for (size_t i = 0; i < spawned.size(); ++i) {
        if (!spawned[i]) continue;
        // Stage data is checked where it is loaded; a record made in code may still lack a
        // colour, and then the player shows white.
        const engine::Color color =
            i < data.Colors.size() ? data.Colors[i] : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        spawned[i]->Initialize(color, i == 0 ? data.FirstDirections : data.SecondDirections,
                               static_cast<PlayerType>(i));
    }
}

void PlayerManager::OnWaiting() {
    for (const auto& player : players) {
        if (PlayerController* p = player.Get()) p->OnWaiting();
    }
}

}  // namespace lockstep
