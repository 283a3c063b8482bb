#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace lockstep {

/// The shattered cube: its rigid-body pieces are thrown apart by a fixed table of impulses,
/// pulled down by extra gravity, and retired once far below the stage.
class PlayerDeadEffect : public engine::Component {
  public:
    /// World height below which a piece is retired.
    static constexpr float FALL_MAX_POS = -1000.0f;

    /// The frame time `gravity` is given for.
    static constexpr double TUNED_FRAME_TIME = 1.0 / 60.0;

    /// Setting: extra downward speed taken from every falling piece in each frame of
    /// TUNED_FRAME_TIME (scaled by the frame time at other rates).
    float gravity = 0.0f;
    /// Setting: multiplier of every launch impulse.
    float baseForce = 1.0f;
    /// Setting: the launch impulses, in world coordinates, handed out to the pieces in turn.
    std::vector<glm::vec3> forces;

    /// Starts the shattering with the pieces tinted `color`: sound, random turn, impulses
    /// from the table rotated by a random start index, then extra gravity every frame, in
    /// proportion to its time.
    void Show(engine::Color color);

  protected:
    /// Each activation (once, at creation) shatters in black.
    void OnEnable() override;

  private:
    void Fall();

    std::vector<engine::Handle<engine::Transform>> transes;
};

}  // namespace lockstep
