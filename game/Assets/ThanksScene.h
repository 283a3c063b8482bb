#pragma once

namespace engine {
class Scene;
}

namespace lockstep {

/// The scene after the last stage's clear, for now in its plainest form: thanks and a button
/// on to the stage select.
class ThanksScene {
  public:
    ThanksScene() = delete;

    static constexpr const char* NAME = "Thanks";
    /// The button that goes on to the stage select.
    static constexpr const char* SELECT_BUTTON = "SelectButton";

    static void Build(engine::Scene& scene);
};

}  // namespace lockstep
