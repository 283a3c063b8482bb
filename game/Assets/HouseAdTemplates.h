#pragma once

#include "engine/core/Template.h"

namespace lockstep {

/// The house advertisement: a full-screen canvas above the game's, advertising the game itself,
/// with the close button "AdCloseButton".
class HouseAdTemplates {
  public:
    HouseAdTemplates() = delete;

    /// Name of the close button, which players, tests and tools press.
    static constexpr const char* CLOSE_BUTTON = "AdCloseButton";
    /// Above every scene's canvas.
    static constexpr int SORTING_ORDER = 100;

    static engine::Template HouseAd();
};

}  // namespace lockstep
