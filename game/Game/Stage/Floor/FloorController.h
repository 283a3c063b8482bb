#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "game/Game/Stage/PieceFanOut.h"

namespace lockstep {

/// One floor tile: rises into place in the reveal, falls half a tick after the players have
/// left it, and sinks out of sight on game over or pause.
class FloorController : public engine::Component {
  public:
    /// Seconds of the rise into place; the reveal times itself by it.
    static constexpr double FLOOR_FADEIN_DURATION = 0.6;
    /// How far below its place a tile starts its rise.
    static constexpr float FLOOR_FADEIN_MOVE_DIST = 1.0f;
    /// Seconds of the fall.
    static constexpr double FLOOR_FADEOUT_DURATION = 1.0;
    /// How far a falling or hiding tile sinks.
    static constexpr float FLOOR_FADEOUT_MOVE_DIST = 5.0f;
    /// Seconds of the sink on game over or pause.
    static constexpr double HIDE_DURATION = 0.3;

    /// Called by the template that made the tile, with the renderer and collider it made, so
    /// the tile never has to look them up.
    void UseParts(engine::MeshRenderer& mesh, engine::BoxCollider& box) {
        meshRenderer = &mesh;
        collider = &box;
    }
    /// Called by the stage generator right after creating the tile at world height `height`,
    /// where it rises back to: tints it invisible in its lane's colour and makes it fall at
    /// the first half tick carrying idx.
    void Initialize(int idx, engine::Color color, float height);
    /// Called by the reveal: the tile rises into place, turning opaque white.
    void Show();

  protected:
    void OnDestroy() override;

  private:
    friend class PieceHider;  // calls Hide and Rise, joins fanOuts

    // Its half tick, then the hiding rule's game over and pause: joined in one call.
    static const PieceFanOut::Kind STREAMS;

    /// At the tile's half tick: drops away and is deactivated.
    void Fall();
    /// After a game over or on pause: sinks out of sight; stays active.
    void Hide();
    /// When the game waits again after a pause: back below its place, invisible and solid,
    /// then the reveal's rise.
    void Rise();

    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Handle<engine::BoxCollider> collider;
    float restY = 0;  // the height the tile rises to
    engine::Sequence hideMotion;
    PieceFanOut::Memberships fanOuts;
};

}  // namespace lockstep
