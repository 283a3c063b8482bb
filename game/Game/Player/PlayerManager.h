#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/Game/Stage/Data/StageData.h"

namespace lockstep {

class PlayerController;
class PlayerGenerator;
class PlayerSwapper;

/// Builds the two players at every initialize, one per lane, hands them their colour, path
/// and identity, and lets them appear on waiting.
class PlayerManager : public engine::Component {
  public:
    /// Setting: the generator that spawns the players.
    engine::Handle<PlayerGenerator> generator;
    /// Setting: the lane swapper, handed each new pair.
    engine::Handle<PlayerSwapper> swapper;

    /// Inside the initialize handler: player i gets colour i, its lane's directions and the
    /// player type i.
    void InitializePlayer(const StageData& data, const std::vector<PlayerController*>& spawned);

  protected:
    void Awake() override;

  private:
    void OnInitialize(const StageData& data);
    void OnWaiting();

    std::vector<engine::Handle<PlayerController>> players;
};

}  // namespace lockstep
