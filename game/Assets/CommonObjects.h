#pragma once

#include "engine/core/Color.h"

namespace engine {
class Scene;
}

namespace lockstep {

/// The objects every scene carries: the save store, the audio service with its players and the
/// mute choice, the scene transitions, the ads service with the house advertisement, the
/// background particles and the camera rig.
/// Copies arriving with a later scene remove themselves where the services say so, so each
/// scene can be started on its own.
class CommonObjects {
  public:
    CommonObjects() = delete;

    /// The camera's background until a stage brings its own colour: the front end's cream.
    static constexpr engine::Color FRONT_END_BACKGROUND{0.965f, 0.937f, 0.878f, 1};

    /// Adds the save store, the audio service, the ads service, the scene transitions (which,
    /// unlike the others, goes with its scene) and the hidden background particles; call first,
    /// so they exist before any other component of the scene wakes.
    static void BuildServices(engine::Scene& scene);
    /// Adds the camera rig "CommonCamera" with its framing, moves and feedback; its
    /// orthographic camera inside looks along (−1, −1, 1) through the rig's position.
    static void BuildCameraRig(engine::Scene& scene);
};

}  // namespace lockstep
