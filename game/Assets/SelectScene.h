#pragma once

namespace engine {
class Scene;
}

namespace lockstep {

class StageListData;

/// The stage select, for now in its plainest form: one numbered button per unlocked stage.
class SelectScene {
  public:
    SelectScene() = delete;

    static constexpr const char* NAME = "Select";

    /// Builds the scene's objects; the stage list bounds the buttons and must outlive them.
    static void Build(engine::Scene& scene, const StageListData& stages);
};

}  // namespace lockstep
