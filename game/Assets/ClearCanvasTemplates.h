#pragma once

#include <memory>

#include "engine/core/Template.h"

namespace engine {
class AnimatorController;
}

namespace lockstep {

class StageListData;

/// The clear screen: "Clear!" on a band across the middle, the stage's number, and the turning
/// "next" mark, played by an animator with an interstitial path in the middle.
class ClearCanvasTemplates {
  public:
    ClearCanvasTemplates() = delete;

    /// Above the game's canvas, under the house advertisement.
    static constexpr int SORTING_ORDER = 10;
    /// Names of the graph's states.
    static constexpr const char* SHOW_STATE = "Show";
    static constexpr const char* AD_STATE = "WaitAd";
    static constexpr const char* HIDE_STATE = "Hide";

    /// The canvas; `stages` must outlive every copy.
    static engine::Template ClearCanvas(const StageListData& stages);
    /// Show (1.25 s); then, with "isAd", WaitAd, which calls OnAd and waits for "closeAd";
    /// then Hide (0.75 s), which ends with OnNextEnd.
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace lockstep
