#pragma once

namespace lockstep {

/// The marks the stage pieces and player effects draw: white discs, rings, the hover gate and
/// the colour aid's shapes, tinted by their renderers. Drawn here in code so the game ships no
/// image files.
class GameSprites {
  public:
    GameSprites() = delete;

    /// The hover gate's size in world units: wider than a cube, and tall enough that a cube
    /// at the top of its hop passes through it.
    static constexpr float HOVER_GATE_WIDTH = 1.1f;
    static constexpr float HOVER_GATE_HEIGHT = 2.1f;

    /// Adds every mark to the current runtime's sprite library (again on each call is fine).
    static void Register();
};

}  // namespace lockstep
