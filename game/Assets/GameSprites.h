#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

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
    /// Width and height of the rings and the cross, in pixels.
    static constexpr int SIZE = 128;

    /// Adds every mark to the current runtime's sprite library (again on each call is fine).
    /// The images are drawn once per process and shared: a library that already holds them
    /// is left as it is, so entering the game scene again costs no drawing and no new version.
    static void Register();

    /// A white ring between two radii (fractions of the half size; inner 0 gives a disc), its
    /// edges smoothed over one pixel, SIZE pixels across; `worldSize` is its width in world
    /// units.
    static std::shared_ptr<const engine::Sprite> Ring(const std::string& name, float outer,
                                                      float inner, float worldSize);
};

}  // namespace lockstep
