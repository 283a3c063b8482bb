#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenControl.h"
#include "engine/tween/TweenId.h"

namespace engine {

/// Handle to one tween of a value (see Tweens for making one).
class Tween : public TweenControl<Tween> {
  public:
    /// An empty handle ("no tween").
    Tween() = default;
    /// Wraps an id from TweenManager::CreateTween.
    explicit Tween(TweenId id) : TweenControl(id) {}

    /// The curve from start to end; TweenManager::DEFAULT_EASE when never set.
    Tween& SetEase(Ease ease);
    /// Makes the end value an offset from the start value read when the tween first runs.
    Tween& SetRelative(bool relative = true);
};

}  // namespace engine
