#include "game/Game/Player/Effect/PlayerShowEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/Utilities/ColorExtensions.h"

namespace lockstep {

void PlayerShowEffect::OnEnable() {
    transform().SetLocalScale(glm::vec3(0.0f));
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void PlayerShowEffect::Show(engine::Color color) {
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Sequence sequence = engine::Sequence::Create().Append(
        engine::Tweens::ScaleTo(transform(), SCALE_MAX, DURATION).SetEase(engine::Ease::OutCubic));
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->SetColor(color);
        ColorExtensions::SetAlpha(*sprite, 1.0f);
        // The fade ends together with the growth.
        sequence.Join(engine::Tweens::FadeTo(*sprite, 0.0f, FADE_DURATION)
                          .SetDelay(DURATION - FADE_DURATION));
    }
    sequence.OnComplete([this] { engine::GameObject::Destroy(gameObject()); });
}

}  // namespace lockstep
