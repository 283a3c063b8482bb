#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/Game/Stage/Data/PlayerType.h"

namespace lockstep {

class PlayerController;
class PlayerViewer;

/// Swaps the two players' identities (colours and types) at each tap during play, and keeps
/// the record of which player type stands on which lane.
class PlayerSwapper : public engine::Component {
  public:
    /// The player type now on the first lane; First at start and after every Initialize.
    static PlayerType FirstLanePlayer;
    /// The player type now on the second lane; always the other one.
    static PlayerType SecondLanePlayer;

    /// Setting: the swap effect template.
    engine::Template swapTemplate;

    /// At every stage initialize, after the players are made: takes their views and
    /// controllers by lane and resets the lane record.
    void Initialize(const std::vector<PlayerController*>& players);
    /// One swap: lane record, colours and their marks, controller types, ring effects, sound.
    void Swap();

  protected:
    void Awake() override;

  private:
    std::vector<engine::Handle<PlayerViewer>> playerViewers;
    std::vector<engine::Handle<PlayerController>> playerControllers;
};

}  // namespace lockstep
