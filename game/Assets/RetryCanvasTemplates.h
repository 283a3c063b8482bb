#pragma once

#include <memory>

#include "engine/core/Template.h"

namespace engine {
class AnimatorController;
}

namespace lockstep {

/// The retry screen: a badge with "Retry" that pops up, sends out a ripple and goes, played by
/// an animator whose one clip ends with OnRetryEnd.
class RetryCanvasTemplates {
  public:
    RetryCanvasTemplates() = delete;

    /// Above the game's canvas, under the house advertisement.
    static constexpr int SORTING_ORDER = 10;
    static constexpr const char* RETRY_STATE = "Retry";
    /// Seconds from the canvas's creation to OnRetryEnd.
    static constexpr double LENGTH = 1.2;

    static engine::Template RetryCanvas();
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace lockstep
