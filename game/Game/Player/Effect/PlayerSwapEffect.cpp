#include "game/Game/Player/Effect/PlayerSwapEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/Utilities/ColorExtensions.h"

namespace lockstep {

void PlayerSwapEffect::OnEnable() {
    transform().SetLocalScale(glm::vec3(0.0f));
    spriteRenderers.clear();
    for (engine::SpriteRenderer* sprite :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        spriteRenderers.emplace_back(sprite);
    }
}

void PlayerSwapEffect::Show(engine::Color color) {
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Sequence sequence = engine::Sequence::Create().Append(
        engine::Tweens::ScaleTo(transform(), SCALE_MAX, DURATION).SetEase(engine::Ease::OutCubic));
    for (const auto& handle : spriteRenderers) {
        engine::SpriteRenderer* sprite = handle.Get();
        if (!sprite) continue;
        sprite->SetColor(color);
        ColorExtensions::SetAlpha(*sprite, 1.0f);
        sequence.Join(engine::Tweens::FadeTo(*sprite, 0.0f, FADE_DURATION)
                          .SetDelay(DURATION - FADE_DURATION));
    }
    sequence.OnComplete([this] { engine::GameObject::Destroy(gameObject()); });
}

}  // namespace lockstep
