#pragma once

#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Player/PlayerJumper.h"

namespace lockstep {

/// The title's cube: hops on its tile at every tick whatever the game state, and on play stops
/// hopping, plays its clear animation while the tile sinks and fades, and lets the stage select
/// replace the title once the animation has ended. Sits beside a PlayerViewer.
class TitlePlayerJumper : public PlayerJumper {
  public:
    /// Seconds the tile takes to sink and fade.
    static constexpr float FLOOR_FADEOUT_DURATION = 0.6f;
    /// The tile's width and depth once sunk.
    static constexpr float FLOOR_SCALE = 2.0f;
    /// How far below 0 the tile sinks (world y).
    static constexpr float FLOOR_MOVE_Y = 0.4f;

    /// Setting: the tile under the cube.
    engine::Handle<engine::MeshRenderer> floor;

    /// The cube hops while this is true, in every game state.
    bool CanJump() const override { return canJump; }
    /// Wired to play, once: starts loading the stage select and sends the cube off.
    void OnClick();

  protected:
    void Start() override;

  private:
    bool canJump = true;
};

}  // namespace lockstep
