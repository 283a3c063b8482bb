/*
 * Waits out a delay after a clear or a game over, then creates the matching screen if the canvas
 * parent is empty at that moment. The gameOvered flag limits game-over handling to one per stage
 * and is cleared by the next initialize event. A game over goes through the ads service first,
 * which may postpone the retry canvas until its callback.
 */
#include "game/Game/UI/GameStateUIController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/rx/Sources.h"
#include "game/Common/Ad/AdmobManager.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

void GameStateUIController::Awake() {
    GameStateHandler::OnInitializeEvent().Subscribe([this] { gameOvered = false; }).AddTo(*this);
    GameStateHandler::OnClearEvent()
        .Subscribe([this] {
            engine::Timer(CLEAR_CANVAS_OFFSET)
                .Subscribe([this] { ShowClearCanvas(); })
                .AddTo(*this);
        })
        .AddTo(*this);
    GameStateHandler::OnGameOverEvent()
        .Delay(RETRY_CANVAS_OFFSET)
        .Subscribe([this] { OnGameOver(); })
        .AddTo(*this);
}

void GameStateUIController::ShowRetryCanvas() {
    if (!IsCanvasParentEmpty()) return;
    gameOvered = true;
    engine::GameObject::Instantiate(retryCanvas);
}

bool GameStateUIController::IsCanvasParentEmpty() const {
    // A canvas parent that was never set, or is gone, holds nothing.
    const engine::Transform* parent = canvasParent.Get();
    return !parent || parent->childCount() == 0;
}

void GameStateUIController::ShowClearCanvas() {
    // Checked when the delay ends, so an overlay opened during that second also prevents the clear
    // canvas.
    if (!IsCanvasParentEmpty()) return;
    if (const engine::Camera* camera = engine::Camera::main()) {
        const glm::vec3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f});
        engine::GameObject& popper = engine::GameObject::Instantiate(popperTemplate, centre);
        // Scaling with the orthographic size keeps the burst equally large on screen at different
        // zooms.
        popper.transform().SetLocalScale(glm::vec3(camera->orthographicSize()));
    }
    engine::GameObject::Instantiate(clearCanvas);
}

void GameStateUIController::OnGameOver() {
    if (gameOvered) return;
    // Set before the ads service is asked, so another game over during the interstitial is
    // ignored.
    gameOvered = true;
    // The ads service may call back after this scene is gone.
    const engine::Handle<GameStateUIController> self(this);
    const auto show = [self] {
        if (self) self->ShowRetryCanvas();
    };
    AdmobManager* ads = AdmobManager::I.Get();
    // A false result means no interstitial will call back, so the canvas is created right away.
    if (!ads || !ads->CheckInterstitial(show, nullptr)) ShowRetryCanvas();
}

}  // namespace lockstep
