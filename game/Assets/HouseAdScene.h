#pragma once

namespace engine {
class Scene;
}

namespace lockstep {

/// A scene that only shows the house advertisement (once its load is done), for looking at it
/// and for tests of its close button: the persistent services, the camera rig and the preview.
class HouseAdScene {
  public:
    HouseAdScene() = delete;

    static constexpr const char* NAME = "HouseAd";

    static void Build(engine::Scene& scene);
};

}  // namespace lockstep
