#pragma once

#include <memory>

#include "engine/core/Template.h"

namespace engine {
class AnimatorController;
}

namespace lockstep {

/// The pause screen: a dimmed backdrop over the whole game, "Paused", and the buttons
/// "ResumeButton" and "BackToSelectButton", the mute button, with the controller graph that
/// brings it in.
class PauseCanvasTemplates {
  public:
    PauseCanvasTemplates() = delete;

    /// Names that players, tests and tools press.
    static constexpr const char* BACK_TO_SELECT_BUTTON = "BackToSelectButton";
    static constexpr const char* RESUME_BUTTON = "ResumeButton";
    /// Above the game scene's canvas and its screens, below a house advertisement.
    static constexpr int SORTING_ORDER = 50;
    /// Seconds of the entrance.
    static constexpr double SHOW_DURATION = 0.25;
    /// The backdrop's alpha once it is in.
    static constexpr float BLUR_ALPHA = 0.62f;

    static engine::Template PauseCanvas();
    /// One state, "Show", playing the entrance from the start at every activation.
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace lockstep
