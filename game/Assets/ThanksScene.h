#pragma once

namespace engine {
class Scene;
}

namespace lockstep {

/// The scene after the last stage's clear: an upper panel with the wiped, blinking title and a
/// lower card with the review and title buttons, run by ThanksUIController.
class ThanksScene {
  public:
    ThanksScene() = delete;

    static constexpr const char* NAME = "Thanks";
    /// Names that players, tests and tools press.
    static constexpr const char* REVIEW_BUTTON = "ReviewButton";
    static constexpr const char* TITLE_BUTTON = "TitleButton";
    static void Build(engine::Scene& scene);
};

}  // namespace lockstep
