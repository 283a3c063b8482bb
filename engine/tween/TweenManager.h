#pragma once

#include "engine/core/RuntimeService.h"

namespace engine {

/// Owns and drives every tween and sequence of one runtime (frame step 6).
class TweenManager : public RuntimeService {
public:
    /// Called once per frame by the frame driver; advances tweens and sequences by `delta`.
    void Step(double delta);
};

}  // namespace engine
