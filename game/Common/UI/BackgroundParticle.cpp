/*
 * Places a drifting shape from its start position and an accumulated age, without adding up small
 * steps. Awake must record the start before Update overwrites the position.
 */
#include "game/Common/UI/BackgroundParticle.h"

#include <cmath>

#include <glm/ext/scalar_constants.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Common/Settings/PlayerSettings.h"

namespace lockstep {

glm::vec3 BackgroundParticle::PositionAt(glm::vec3 start, double t) const {
    const double band = 2.0 * bandHalfHeight;
    // With a half height of 9, a start y of 8 and a speed of 0.3, t = 10 gives 20, which wraps to
    // 2 and ends at y = -7.
    double y = std::fmod(start.y + bandHalfHeight + riseSpeed * t, band);
    // fmod keeps the sign of its first operand, so a start below the band would stay outside it.
    if (y < 0) y += band;
    const double sway = swayPeriod > 0 ? std::sin(2.0 * glm::pi<double>() * t / swayPeriod) : 0;
    return {start.x + swayAmplitude * static_cast<float>(sway),
            static_cast<float>(y) - bandHalfHeight, start.z};
}

void BackgroundParticle::Awake() {
    origin = transform().localPosition();
}

void BackgroundParticle::Update() {
    // Held where it is with reduced motion, and drifting on from there when it is off again.
    if (PlayerSettings::ReducedMotionOn()) return;
    age += engine::Time::deltaTime();
    transform().SetLocalPosition(PositionAt(origin, age));
    transform().SetLocalEulerAngles(
        {0.0f, 0.0f, static_cast<float>(std::fmod(spinSpeed * age, 360.0))});
}

}  // namespace lockstep
