#include "game/Game/UI/PopperEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneQuery.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/Player/PlayerManager.h"
#include "game/Game/Player/PlayerViewer.h"

namespace lockstep {

void PopperEffect::Awake() {
    RegisterAnimationEvent("OnPopperEnd", [this] { engine::GameObject::Destroy(gameObject()); });
}

void PopperEffect::Start() {
    engine::Transform* pieces = burst.Get();
    if (!pieces) return;
    // The scale was set after creation, so the world placement waits for the first frame.
    if (const engine::Camera* camera = engine::Camera::main()) {
        pieces->SetRotation(camera->transform().rotation());
        pieces->SetPosition(transform().position() + camera->transform().forward() * BURST_DEPTH);
    }
    const std::vector<engine::Color> tints = PieceColors();
    if (tints.empty()) return;
    size_t i = 0;
    for (auto* sprite : pieces->gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        sprite->SetColor(tints[i++ % tints.size()]);
    }
}

std::vector<engine::Color> PopperEffect::PieceColors() const {
    std::vector<engine::Color> found;
    // The players are inactive by now (their clear ends them), so look below their manager.
    engine::SceneQuery::ForEach<PlayerManager>([&](PlayerManager& manager) {
        for (const auto* viewer :
             manager.gameObject().GetComponentsInChildren<PlayerViewer>(true)) {
            found.push_back(viewer->PlayerColor);
        }
    });
    return found.empty() ? colors : found;
}

}  // namespace lockstep
