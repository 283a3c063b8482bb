#pragma once

#include <memory>

namespace engine {
class AnimatorController;
class Scene;
}  // namespace engine

namespace lockstep {

/// The title: the canvas that animates in and reveals the play button, the cube hopping on its
/// tile to the clock, and the info window with its links.
class TitleScene {
  public:
    TitleScene() = delete;

    static constexpr const char* NAME = "Title";
    /// Names players, tests and tools press.
    static constexpr const char* PLAY_BUTTON = "PlayButton";
    static constexpr const char* INFO_BUTTON = "InfoButton";
    static constexpr const char* CLOSE_INFO_BUTTON = "CloseInfoButton";
    static constexpr const char* POLICY_BUTTON = "PolicyButton";
    static constexpr const char* STORE_BUTTON = "StoreButton";
    /// The press area over the cube.
    static constexpr const char* CUBE_BUTTON = "TitleCubeButton";
    /// The canvas's states: the show clip, the rest after it, and the hide clip.
    static constexpr const char* SHOW_STATE = "Show";
    static constexpr const char* SHOWN_STATE = "Shown";
    static constexpr const char* HIDE_STATE = "Hide";
    /// Seconds of the show clip; OnShowFinished is its last event.
    static constexpr double SHOW_LENGTH = 1.6;
    static constexpr double HIDE_LENGTH = 0.4;

    /// The title canvas's animation controller: Show, then Shown at its end; "close" from
    /// either to Hide.
    static std::shared_ptr<const engine::AnimatorController> CanvasController();
    /// Builds the scene's objects.
    static void Build(engine::Scene& scene);
};

}  // namespace lockstep
