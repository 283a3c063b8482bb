#pragma once

#include <functional>

namespace engine {
class Component;
}

namespace lockstep {

/// The hiding rule every stage piece shares: out of sight RETRY_HIDE_DELAY seconds after each
/// game over, and at once on pause; back in place when the game resumes waiting after a pause,
/// so a resumed stage has its board again.
class PieceHider {
  public:
    /// Called from a piece's Initialize; runs hide after every game over (one timer per event)
    /// and on every pause, and rise at the first waiting after each pause, for as long as the
    /// piece exists, even while it is deactivated.
    static void Bind(engine::Component& piece, std::function<void()> hide,
                     std::function<void()> rise);
};

}  // namespace lockstep
