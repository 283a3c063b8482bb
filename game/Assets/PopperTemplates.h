#pragma once

#include <memory>

#include "engine/core/Template.h"

namespace engine {
class AnimatorController;
}

namespace lockstep {

/// The clear's confetti burst: a PopperEffect and its pieces, played by an animator. Its local
/// unit is half the view's height (the game state UI scales it by the orthographic size).
class PopperTemplates {
  public:
    PopperTemplates() = delete;

    static constexpr int PIECE_COUNT = 28;
    /// Seconds from the burst to its removal.
    static constexpr double LENGTH = 1.6;

    /// Adds the confetti sprite to the current runtime's sprite library.
    static void RegisterSprites();
    static engine::Template Popper();
    /// The burst's graph: one state whose clip ends with the event that removes it.
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace lockstep
