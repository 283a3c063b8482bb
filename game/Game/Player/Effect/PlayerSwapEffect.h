#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace lockstep {

/// A small flat ring on a cube at each swap, in the colour the cube just gave away: grows
/// quickly while fading, then removes itself.
class PlayerSwapEffect : public engine::Component {
  public:
    /// Length of the growth, and of the whole effect, in seconds.
    static constexpr float DURATION = 0.2f;
    /// Length of the fade-out, which ends together with the growth.
    static constexpr float FADE_DURATION = 0.1f;
    /// Final uniform scale.
    static constexpr float SCALE_MAX = 1.4f;

    /// Right after it is spawned: plays the ring in `color` and destroys the effect at its end.
    void Show(engine::Color color);

  protected:
    void OnEnable() override;

  private:
    std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderers;
};

}  // namespace lockstep
