#pragma once

#include "engine/core/Component.h"

namespace lockstep {

/// Marks an object, with everything under it, as a development aid for laying out stages in
/// the scene; it removes itself so nothing of it takes part in play.
class DebugStageController : public engine::Component {
  protected:
    /// Requests destruction of its own object: gone, children included, by the end of the
    /// frame it was created in.
    void Awake() override;
};

}  // namespace lockstep
