#pragma once

namespace lockstep {

/// Game-wide timing and motion constants.
class Parameter {
  public:
    /// Seconds per timing tick.
    static constexpr float TIMING_DURATION = 0.5f;
    /// Peak height of a player's hop above its resting height.
    static constexpr float PLAYER_JUMP_HEIGHT = 1.0f;
    /// Seconds from a game over to the hiding of the stage pieces and players.
    static constexpr float RETRY_HIDE_DELAY = 1.8f;
};

}  // namespace lockstep
