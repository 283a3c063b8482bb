#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace lockstep {

/// A small scene that shows every kind of thing the renderer draws (lit cubes, a see-through
/// cube, flat sprites in sorting order, UI shapes, a canvas group and text), presses on its play
/// area, and a click every half second of game time: the fixture of the window tests and the
/// render benchmark, reachable with --scene Demo.
class DemoScene {
  public:
    DemoScene() = delete;

    static constexpr const char* NAME = "Demo";
    /// Seconds of game time between two clicks.
    static constexpr double CLICK_INTERVAL = 0.5;

    /// Registers the scene under NAME.
    static void Register(engine::SceneManager& scenes);
    /// Builds the scene's objects.
    static void Build(engine::Scene& scene);
};

}  // namespace lockstep
