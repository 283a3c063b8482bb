#pragma once

#include "engine/core/Template.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lockstep {

/// The player cube and its three effects, authored as code.
class PlayerTemplates {
  public:
    /// Builders only.
    PlayerTemplates() = delete;

    /// A player: root with controller, view, hop and walk, wired to each other; a cube model
    /// a little under a step, centred on its pivot, resting on the root's height, its faces
    /// carrying the colour aid's marks.
    static engine::Template Player();
    /// The flat burst where a cube appears.
    static engine::Template ShowEffect();
    /// The ring spawned on a cube at each swap: two sprites.
    static engine::Template SwapEffect();
    /// The shattered cube: eight half-size pieces filling the cube, thrown outward and up.
    static engine::Template DeadEffect();

  private:
    /// The colour aid's marks, one flat on each face of the body's unit cube.
    static void AddFaceMarks(engine::GameObject& body);

    /// A little under a step, so two cubes side by side keep a seam instead of sharing a
    /// face that flickers between their colours.
    static constexpr float MODEL_SIZE = 0.94f;
    /// The root marks the ground contact; the model sits on it.
    static constexpr float MODEL_HEIGHT = MODEL_SIZE / 2;
    /// The dead effect is spawned this far above the root, so its pieces sit as far below it.
    static constexpr float DEAD_EFFECT_SPAWN_HEIGHT = 1.0f;
    /// The face marks' width, as a share of a face.
    static constexpr float MARK_SIZE = 0.6f;
    /// Marks float this far (world units) off a face, so they never fight with it for depth.
    static constexpr float MARK_LIFT = 0.01f;
    /// Entries of the dead effect's impulse table, spread around the compass.
    static constexpr int DEAD_FORCE_DIRECTIONS = 8;
};

}  // namespace lockstep
