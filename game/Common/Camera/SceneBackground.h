#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace lockstep {

/// Gives a scene its own background: before its first frame the main camera, which the
/// last scene may have left at a stage's colour, clears to `color`.
class SceneBackground : public engine::Component {
  public:
    /// Setting, from the scene.
    engine::Color color{0, 0, 0, 1};

  protected:
    void Start() override;
};

}  // namespace lockstep
