#include "game/Game/UI/BackActionController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/BackAction.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

void BackActionController::Awake() {
    engine::BackAction::OnBack().Subscribe([this] { OnBack(); }).AddTo(*this);
}

void BackActionController::OnBack() {
    // The state stays Pause while the screen is up, so a second back action opens no second.
    if (GameStateHandler::Current() != GameState::Waiting) return;
    // Pause first, as the back button does: the prompt, the board and the players go and the
    // camera pulls back behind the screen as it comes up.
    GameStateHandler::OnPause();
    engine::GameObject::Instantiate(pauseCanvasTemplate);
}

}  // namespace lockstep
