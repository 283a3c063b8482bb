#pragma once

#include "engine/core/Component.h"
#include "game/Game/Stage/Data/PlayerType.h"

namespace lockstep {

/// Hops a player cube once per tick, with a squash around each landing, as pure functions of
/// the clock phase. The player created on the first lane also gives the rhythm cues.
class PlayerJumper : public engine::Component {
  public:
    /// Part of the tick at each end during which the cube is on the ground.
    static constexpr float PRESS_DURATION_RATIO = 0.1f;
    /// Height scale of the pressed cube.
    static constexpr float PRESS_SCALE = 0.75f;

    /// Once per stage, after the player stands at its start: takes the resting height, lifts
    /// the cube to the top of its hop and starts following the clock. The type is kept for
    /// good, so the cues stay with the player created on the first lane.
    void Initialize(PlayerType playerType);
    /// The world height for clock phase t: resting outside 0.1..0.9, a sine arc inside.
    float CalcPosY(float t) const;
    /// Sets the squash of the root for clock phase t: pressed at the tick, full size mid-hop.
    void SetScale(float t);
    /// Asked at every phase change and tick: whether the cube hops now (waiting or playing).
    virtual bool CanJump() const;

  private:
    void OnPhase(float t);

    float defaultPosY = 0.0f;
    bool isVibrated = true;
    float vibrateOffset = 0.28f;
    PlayerType playerType = PlayerType::First;
};

}  // namespace lockstep
