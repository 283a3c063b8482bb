#pragma once

#include "engine/core/Component.h"

namespace lockstep {

/// Put in a scene that plays over a plain background (the game scene): hides the front-end
/// background particles before the scene's first frame, whichever scene showed them.
class BackgroundParticleHider : public engine::Component {
  protected:
    void Start() override;
};

}  // namespace lockstep
