#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lockstep {

/// One shape of the front-end background: it rises slowly in its parent's plane, sways from
/// side to side and turns, and comes back in at the bottom of its band once it leaves the top.
/// Works out its place from its age alone, so it costs nothing but arithmetic per frame.
/// With reduced motion it stands still: its age stops.
class BackgroundParticle : public engine::Component {
  public:
    /// Settings, from the asset. Local units per second upwards.
    float riseSpeed = 0.3f;
    /// Local units of the sideways sway either side of the start.
    float swayAmplitude = 0.3f;
    /// Seconds of one sway back and forth.
    float swayPeriod = 8.0f;
    /// Degrees per second about the plane's normal.
    float spinSpeed = 10.0f;
    /// The band it rises through: local y from −bandHalfHeight to +bandHalfHeight.
    float bandHalfHeight = 9.0f;

    /// The local position after `age` seconds, for the start position `origin`.
    glm::vec3 PositionAt(glm::vec3 origin, double age) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    glm::vec3 origin{0.0f};
    double age = 0;
};

}  // namespace lockstep
