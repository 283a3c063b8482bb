#pragma once

namespace engine {

/// Easing curves: how a tween's progress (0..1 in time) maps to progress in value.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased progress at time fraction t; t is clamped to 0..1 and the result is exactly 0 at
/// t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot in between).
float Evaluate(Ease ease, float t);

}  // namespace engine
