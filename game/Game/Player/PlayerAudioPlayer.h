#pragma once

#include "engine/core/Component.h"

namespace lockstep {

/// The players' rhythm cues from the clock alone: a landing sound with a light vibration
/// request at every tick while hopping, a take-off sound at every half tick in play.
class PlayerAudioPlayer : public engine::Component {
  public:
    /// At every tick: whether the players hop now (waiting or playing).
    bool IsJumping() const;

  protected:
    void Awake() override;
};

}  // namespace lockstep
