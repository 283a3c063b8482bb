#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace lockstep {

/// The burst the show and the swap effects play, with their own sizes and lengths.
class GrowAndFade {
  public:
    GrowAndFade() = delete;

    /// Tints the sprites `color` at full alpha, grows the effect's object from nothing to
    /// `scaleMax` over `duration` (out-cubic) while the sprites fade out over its last
    /// `fadeDuration`, then destroys the object. Sprites already gone are skipped.
    static void Play(engine::Component& effect,
                     std::span<const engine::Handle<engine::SpriteRenderer>> sprites,
                     engine::Color color, float scaleMax, float duration, float fadeDuration);
};

}  // namespace lockstep
