#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace lockstep {

/// A flat burst in the player's colour where a cube appears: grows from nothing while fading
/// out, then removes itself.
class PlayerShowEffect : public engine::Component {
  public:
    /// Length of the growth, and of the whole effect, in seconds.
    static constexpr float DURATION = 0.6f;
    /// Length of the fade-out, which ends together with the growth.
    static constexpr float FADE_DURATION = 0.2f;
    /// Final uniform scale.
    static constexpr float SCALE_MAX = 3.0f;

    /// Right after it is spawned: plays the burst in `color` and destroys the effect at its end.
    void Show(engine::Color color);

  protected:
    void OnEnable() override;

  private:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
};

}  // namespace lockstep
