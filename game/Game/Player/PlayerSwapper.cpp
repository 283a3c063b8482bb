/*
 * Exchanges what the two lanes' players look like and which identity each lane holds, while the
 * players stay where they are. Initialize stores one viewer and one controller handle per lane and
 * resets the static lane record. A tap during play then reaches Swap, which updates the record,
 * trades colours and marks, notifies each controller and spawns the rings. Swap walks the handle
 * vectors that Initialize fills, so a tap before it touches no player.
 */
#include "game/Game/Player/PlayerSwapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Player/Effect/PlayerSwapEffect.h"
#include "game/Game/Player/PlayerController.h"
#include "game/Game/Player/PlayerViewer.h"

namespace lockstep {

PlayerType PlayerSwapper::FirstLanePlayer = PlayerType::First;
PlayerType PlayerSwapper::SecondLanePlayer = PlayerType::Second;

void PlayerSwapper::Awake() {
    InputListener::OnTapEvent()
        .Where([] { return GameStateHandler::Current() == GameState::Play; })
        .Subscribe([this] { Swap(); })
        .AddTo(*this);
}

void PlayerSwapper::Initialize(const std::vector<PlayerController*>& players) {
    // A null player leaves null handles at its index, so an index keeps meaning a lane and Swap
    // can skip the gap.
    playerViewers.assign(players.size(), nullptr);
    playerControllers.assign(players.size(), nullptr);
    for (size_t i = 0; i < players.size(); ++i) {
        if (!players[i]) continue;
        playerViewers[i] = players[i]->GetComponent<PlayerViewer>();
        playerControllers[i] = players[i]->GetComponent<PlayerController>();
    }
    FirstLanePlayer = PlayerType::First;
    SecondLanePlayer = PlayerType::Second;
}

void PlayerSwapper::Swap() {
    const PlayerType formerFirst = FirstLanePlayer;
    FirstLanePlayer = SecondLanePlayer;
    SecondLanePlayer = formerFirst;

    const size_t lanes = playerViewers.size();
    if (lanes == 2 && playerViewers[0] && playerViewers[1]) {
        const engine::Color formerColor = playerViewers[0]->PlayerColor;
        const PlayerType formerMark = playerViewers[0]->MarkType;
        playerViewers[0]->SetColor(playerViewers[1]->PlayerColor);
        playerViewers[0]->SetMark(playerViewers[1]->MarkType);
        playerViewers[1]->SetColor(formerColor);
        playerViewers[1]->SetMark(formerMark);
    }
    for (size_t i = 0; i < lanes; ++i) {
        if (PlayerController* controller = playerControllers[i].Get()) controller->OnSwap();
        PlayerViewer* viewer = playerViewers[i].Get();
        // The colours are already traded at this point, so the other viewer holds the colour this
        // one just had. With two lanes, (i + 1) % 2 pairs 0 with 1 and 1 with 0.
        PlayerViewer* other = playerViewers[(i + 1) % lanes].Get();
        if (!viewer || !other || !swapTemplate) continue;
        // Lies flat and rides along with the cube; shows the colour that just left it.
        engine::GameObject& ring = engine::GameObject::Instantiate(
            swapTemplate, viewer->transform().position(),
            engine::Transform::FromEuler({90.0f, 0.0f, 0.0f}), &viewer->gameObject());
        if (auto* effect = ring.GetComponent<PlayerSwapEffect>()) effect->Show(other->PlayerColor);
    }

    if (auto* audio = AudioManager::I()) audio->SEPlay("swap", 1.0f, 128);
}

}  // namespace lockstep
