#pragma once

#include <functional>

namespace engine {
class Component;
}

namespace lockstep {

/// The hiding rule every stage piece shares: out of sight RETRY_HIDE_DELAY seconds after each
/// game over, and at once on pause.
class PieceHider {
  public:
    /// Called from a piece's Initialize; runs hide after every game over (one timer per event)
    /// and on every pause, for as long as the piece exists, even while it is deactivated.
    static void Bind(engine::Component& piece, std::function<void()> hide);
};

}  // namespace lockstep
