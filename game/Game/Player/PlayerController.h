#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/Game/Common/Direction.h"
#include "game/Game/Stage/Data/PlayerType.h"

namespace lockstep {

class PlayerJumper;
class PlayerMover;
class PlayerViewer;

/// The hub of one player: sets up its view, hop and walk, and turns clear, game over and
/// pause into their effect on this player.
class PlayerController : public engine::Component {
  public:
    /// Setting: this player's view.
    engine::Handle<PlayerViewer> viewer;
    /// Setting: this player's hop.
    engine::Handle<PlayerJumper> jumper;
    /// Setting: this player's walk.
    engine::Handle<PlayerMover> mover;

    /// Once per player and stage, right after it is spawned: hidden, coloured, hop and path
    /// set up, and the end-of-stage events wired.
    void Initialize(engine::Color color, const std::vector<Direction>& directions,
                    PlayerType playerType);
    /// At every swap: the colour identity this player carries flips.
    void OnSwap();
    /// On the waiting event: the player appears at the next tick, whatever the state is then.
    void OnWaiting();
    /// The colour identity this player carries now; on lane i it equals that lane's record.
    PlayerType GetPlayerType() const { return playerType; }

  private:
    PlayerType playerType = PlayerType::First;
};

}  // namespace lockstep
