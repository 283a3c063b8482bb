#pragma once

namespace lockstep {

/// The flat marks the stage pieces and player effects draw: white discs and rings, tinted by
/// their renderers. Drawn here in code so the game ships no image files.
class GameSprites {
  public:
    GameSprites() = delete;

    /// Adds every mark to the current runtime's sprite library (again on each call is fine).
    static void Register();
};

}  // namespace lockstep
