/*
 * Builds one tween sequence that scales an effect up, fades its sprites near the end and destroys
 * its object on completion.
 */
#include "game/Game/Player/Effect/GrowAndFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/Utilities/ColorExtensions.h"

namespace lockstep {

void GrowAndFade::Play(engine::Component& effect,
                       std::span<const engine::Handle<engine::SpriteRenderer>> sprites,
                       engine::Color color, float scaleMax, float duration, float fadeDuration) {
    effect.transform().SetLocalScale(glm::vec3(0.0f));
    // The fades join the growth's start and are held back by their delay: lengths of 0.6 and 0.2
    // give 0.4 s of waiting. fadeDuration must therefore not exceed duration.
    engine::Sequence sequence = engine::Sequence::Create().Append(
        engine::Tweens::ScaleTo(effect.transform(), scaleMax, duration)
            .SetEase(engine::Ease::OutCubic));
    for (const auto& handle : sprites) {
        engine::SpriteRenderer* sprite = handle.Get();
        if (!sprite) continue;
        sprite->SetColor(color);
        // Must follow SetColor, which brings the tint's own alpha; the fade would otherwise start
        // from that.
        ColorExtensions::SetAlpha(*sprite, 1.0f);
        // The fade ends together with the growth.
        sequence.Join(engine::RenderTweens::FadeTo(*sprite, 0.0f, fadeDuration)
                          .SetDelay(duration - fadeDuration));
    }
    sequence.OnComplete([&effect] { engine::GameObject::Destroy(effect.gameObject()); });
}

}  // namespace lockstep
