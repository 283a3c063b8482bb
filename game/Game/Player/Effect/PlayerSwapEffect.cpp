/*
 * Collects the sprites of the whole effect on enable and passes them to GrowAndFade when shown.
 */
#include "game/Game/Player/Effect/PlayerSwapEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Game/Player/Effect/GrowAndFade.h"

namespace lockstep {

void PlayerSwapEffect::OnEnable() {
    transform().SetLocalScale(glm::vec3(0.0f));
    // Emptied first, so a repeated activation does not list the same sprites twice.
    spriteRenderers.clear();
    for (engine::SpriteRenderer* sprite :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        spriteRenderers.emplace_back(sprite);
    }
}

void PlayerSwapEffect::Show(engine::Color color) {
    GrowAndFade::Play(*this, spriteRenderers, color, SCALE_MAX, DURATION, FADE_DURATION);
}

}  // namespace lockstep
