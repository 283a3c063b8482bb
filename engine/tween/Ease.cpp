/*
 * Turns a time fraction into eased progress: Evaluate pins both ends, then picks one formula per
 * curve. The power and bounce families derive from a single shape: the opposite direction is 1 -
 * f(1 - t), and the in-out form plays one direction at half size up to t = 0.5 and the other after
 * it. The remaining curves are written out as closed formulas.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK_OVERSHOOT = 1.70158f;
// The in-out back curve overshoots as far as the in and out curves do.
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;
constexpr float ELASTIC_PERIOD = 2 * PI / 3;
constexpr float ELASTIC_IN_OUT_PERIOD = 2 * PI / 4.5f;

float Power(float t, int exponent) {
    float result = 1;
    for (int i = 0; i < exponent; ++i) result *= t;
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}
float OutPower(float t, int exponent) {
    return 1 - Power(1 - t, exponent);
}
float InOutPower(float t, int exponent) {
    return t < 0.5f ? Power(2 * t, exponent) / 2 : 1 - Power(2 - 2 * t, exponent) / 2;
}

// Four parabolas of equal steepness. Each later branch shifts t to the middle of its arc and lifts
// the result so that neighbouring arcs meet at 1: at t = 2 / 2.75 the second gives 0.25 + 0.75 and
// the third 0.0625 + 0.9375.
float OutBounce(float t) {
    constexpr float SCALE = 7.5625f;
    constexpr float SPAN = 2.75f;
    if (t < 1 / SPAN) return SCALE * t * t;
    if (t < 2 / SPAN) {
        t -= 1.5f / SPAN;
        return SCALE * t * t + 0.75f;
    }
    if (t < 2.5f / SPAN) {
        t -= 2.25f / SPAN;
        return SCALE * t * t + 0.9375f;
    }
    t -= 2.625f / SPAN;
    return SCALE * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Pinning the ends keeps a finished tween exactly on its end value, whatever the curve's
    // rounding at 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InSine:
            return 1 - std::cos(t * PI / 2);
        case Ease::OutSine:
            return std::sin(t * PI / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * PI)) / 2;
        case Ease::InExpo:
            // Just above t = 0 this is about 2^-10, not 0, so the curve relies on the pinned
            // start.
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (1 + std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t))) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
            return (BACK_OVERSHOOT + 1) * t * t * t - BACK_OVERSHOOT * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors InBack, so t = 0.5 gives about 1.088.
            const float u = t - 1;
            return 1 + (BACK_OVERSHOOT + 1) * u * u * u + BACK_OVERSHOOT * u * u;
        }
        case Ease::InOutBack: {
            constexpr float S = BACK_IN_OUT_OVERSHOOT;
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((S + 1) * u - S) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((S + 1) * u + S) + 2) / 2;
        }
        case Ease::InElastic:
            // The 10.75 sets the phase: at t = 1 the sine's argument is -0.75 * 2 * PI / 3 = -PI /
            // 2, so the curve arrives at 1.
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * ELASTIC_PERIOD);
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * ELASTIC_PERIOD) + 1;
        case Ease::InOutElastic: {
            // At t = 0.5 the argument is -1.125 * 2 * PI / 4.5 = -PI / 2, so wave is -1 and both
            // branches give 0.5.
            const float wave = std::sin((20 * t - 11.125f) * ELASTIC_IN_OUT_PERIOD);
            return t < 0.5f ? -std::exp2(20 * t - 10) * wave / 2
                            : std::exp2(10 - 20 * t) * wave / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which is then eased linearly.
    return t;
}

}  // namespace engine
