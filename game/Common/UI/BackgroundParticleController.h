#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace lockstep {

/// Keeps one set of background particles alive across scene changes: the first controller
/// survives scene loads and records its direct children; a later copy removes its own object.
/// The front-end scenes show the particles, the game scene hides them.
class BackgroundParticleController : public engine::Component {
  public:
    /// The kept instance's direct children, in child order, recorded at its creation.
    static inline std::vector<engine::Handle<engine::GameObject>> children;
    /// The instance kept across scene changes; null before the first or once it is gone.
    static inline engine::Handle<BackgroundParticleController> instance;

    /// Activates every recorded particle (before the first frame of title and stage select).
    static void ShowBackground();
    /// Deactivates every recorded particle.
    static void HideBackground();

  protected:
    void Awake() override;
};

}  // namespace lockstep
