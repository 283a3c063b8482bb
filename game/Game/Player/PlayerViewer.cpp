/*
 * Applies colour, mark and visibility to one player cube and plays its endings. Awake caches the
 * renderer and the mark that the other methods reach through handles, and a handle that yields
 * nothing skips its step. SetColor and SetMark each store their half of the pair and hand the mark
 * both halves, so they work in either order. OnClear runs as a tween sequence and reports back
 * when it ends, while OnGameOver hides the cube and spawns its replacement at once.
 */
#include "game/Game/Player/PlayerViewer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Game/Player/Effect/PlayerShowEffect.h"

namespace lockstep {

void PlayerViewer::Awake() {
    meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    mark = gameObject().GetComponentInChildren<PlayerMark>(true);
}

void PlayerViewer::SetColor(engine::Color c) {
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->material().SetColor(c);
    PlayerColor = c;
    if (PlayerMark* m = mark.Get()) m->Set(MarkType, c);  // its tone depends on the colour
}

void PlayerViewer::SetMark(PlayerType type) {
    MarkType = type;
    if (PlayerMark* m = mark.Get()) m->Set(type, PlayerColor);
}

void PlayerViewer::Hide() {
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetEnabled(false);
    if (PlayerMark* m = mark.Get()) m->SetShown(false);
}

void PlayerViewer::Show() {
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetEnabled(true);
    if (PlayerMark* m = mark.Get()) m->SetShown(true);
    if (!showEffectTemplate) return;
    // Flat on the ground, left behind where the cube appeared.
    engine::GameObject& effect =
        engine::GameObject::Instantiate(showEffectTemplate, transform().position(),
                                        engine::Transform::FromEuler({90.0f, 0.0f, 0.0f}));
    if (auto* show = effect.GetComponent<PlayerShowEffect>()) show->Show(PlayerColor);
}

void PlayerViewer::OnClear(std::function<void()> onComplete) {
    if (auto* audio = AudioManager::I()) audio->SEPlay("clearPlayerRotate", 0.3f, 128);
    // The phases are 2/3, 1/12, 1/4 and 1/6 of the whole, in single precision like the rest.
    const float rise = GOALED_FALL_DURATION * 2.0f / 3.0f;
    // In seconds, rise is about 0.533, pause 0.067, shrink 0.2 and shoot 0.133. Shoot is joined to
    // shrink and ends before it, so the whole takes 0.533 + 0.067 + 0.2 = 0.8.
    const float pause = GOALED_FALL_DURATION / 12.0f;
    const float shrink = GOALED_FALL_DURATION / 4.0f;
    const float shoot = GOALED_FALL_DURATION / 6.0f;
    engine::Transform& t = transform();
    engine::Sequence::Create()
        .Append(engine::Tweens::MoveYBy(t, GOALED_FALL_DIST, rise))
        .Join(engine::Tweens::ScaleTo(t, glm::vec3(0.4f, 2.0f, 0.4f), rise))
        .Join(engine::Tweens::LocalRotateBy(t, glm::vec3(0.0f, 360.0f, 0.0f), rise))
        .AppendInterval(pause)
        .Append(engine::Tweens::ScaleTo(t, glm::vec3(0.0f, 2.0f, 0.0f), shrink))
        .Join(engine::Tweens::MoveYBy(t, GOALED_FALL_DIST * 2.0f, shoot)
                  .SetEase(engine::Ease::InBack))
        .OnComplete([this, onComplete = std::move(onComplete)] {
            // The callback runs while the object is still active; deactivation comes after it.
            if (onComplete) onComplete();
            gameObject().SetActive(false);
        });
}

void PlayerViewer::OnGameOver() {
    Hide();
    if (!deadEffectTemplate) return;
    // Hide switches off only the renderer and the mark, so this object stays active and can carry
    // the effect as its child.
    engine::GameObject::Instantiate(deadEffectTemplate,
                                    transform().position() + glm::vec3(0.0f, 1.0f, 0.0f),
                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject());
}

}  // namespace lockstep
