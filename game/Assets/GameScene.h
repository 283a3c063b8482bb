#pragma once

namespace engine {
class Scene;
}

namespace lockstep {

class StageListData;

/// The game scene: one stage at a time, from the load event to the clear or the game over.
class GameScene {
  public:
    GameScene() = delete;

    static constexpr const char* NAME = "Game";
    /// Scene-object names that input and tools address.
    static constexpr const char* PLAY_AREA = "PlayArea";
    /// The back-to-select button, shown while the stage waits.
    static constexpr const char* BACK_BUTTON = "BackButton";
    /// The canvas parent of the game state UI: a screen opened under it holds back the clear
    /// and retry screens.
    static constexpr const char* CANVAS_PARENT = "Overlays";

    /// Builds the scene's objects. Creation order matters where one component's Start must
    /// come before another's: the stage generator subscribes before the stage manager raises
    /// the first load.
    static void Build(engine::Scene& scene, const StageListData& stages);
};

}  // namespace lockstep
