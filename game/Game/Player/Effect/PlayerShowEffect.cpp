/*
 * Hides the effect on enable and hands its single sprite to GrowAndFade when shown.
 */
#include "game/Game/Player/Effect/PlayerShowEffect.h"

#include "engine/core/Transform.h"
#include "game/Game/Player/Effect/GrowAndFade.h"

namespace lockstep {

void PlayerShowEffect::OnEnable() {
    // Zero scale keeps the burst unseen until Show starts it.
    transform().SetLocalScale(glm::vec3(0.0f));
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void PlayerShowEffect::Show(engine::Color color) {
    GrowAndFade::Play(*this, {&spriteRenderer, 1}, color, SCALE_MAX, DURATION, FADE_DURATION);
}

}  // namespace lockstep
