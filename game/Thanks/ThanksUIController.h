#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
}

namespace lockstep {

/// Runs the thanks scene: the panels slide in, the title is wiped and blinks, then the review
/// button sends the player to the store page once per install and the title button slides the
/// panels out and returns to the title. The buttons' ButtonController hooks are wired to the
/// four On... operations by the scene. With reduced motion the panels and the wipe fade in
/// place instead, at the same moments.
class ThanksUIController : public engine::Component {
  public:
    /// Seconds of the panels' slide-in.
    static constexpr double BACK_TRANSITION_DURATION = 0.6;
    /// Seconds of the panels' slide-out before the title scene takes over.
    static constexpr double EXIT_DURATION = 0.3;
    /// Seconds the panels take to fade in instead, with reduced motion.
    static constexpr double FADE_DURATION = 0.2;
    /// Anchored y of the panels on screen and off it.
    static constexpr float UPPER_SHOWN_Y = 300.0f;
    static constexpr float LOWER_SHOWN_Y = 0.0f;
    static constexpr float UPPER_HIDDEN_Y = 2000.0f;
    static constexpr float LOWER_HIDDEN_Y = -2000.0f;
    /// Moments of the title's wipe and blink after the entrance starts, and the wipe's length.
    static constexpr double COVER_START = 1.0;
    static constexpr double COVER_DURATION = 0.2;
    static constexpr double BLINK_OFF = 0.16;
    static constexpr double BLINK_ON = 0.1;

    /// Settings, from the scene.
    engine::Handle<engine::RectTransform> upperContent;
    engine::Handle<engine::RectTransform> lowerContent;
    engine::Handle<engine::RectTransform> titleCoverRect;
    engine::Handle<engine::GameObject> titleText;
    engine::Handle<engine::GameObject> titleMaskText;
    /// The page the review button opens: the app's store page, or the game's web page where
    /// the platform has no app store.
    std::string storePageAddress;

    /// The entrance: panels off screen, title uncovered, then the timed sequence that ends by
    /// opening the button lock 1.46 s later.
    void FadeIn();
    /// The review button's pre-event: the first time ever, opens the store page and records
    /// WAS_REVIEW (logged as it reads back); afterwards nothing.
    void OnReviewButton();
    /// The review button's post-event: opens the button lock again.
    void OnPostReviewButton();
    /// The title button's pre-event: closes the lock and starts loading the title scene.
    void OnTitleButton();
    /// The title button's post-event: slides the panels out, then lets the title scene in.
    void OnPostTitleButton();

  protected:
    /// Closes the button lock (opened by the buttons' activation), then FadeIn.
    void Start() override;

  private:
    engine::Sequence sequence;
};

}  // namespace lockstep
