#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace lockstep {

/// The animated button of every screen: it grows when pressed, fills in when released, and
/// calls preEvent at the release and postEvent once the fill-in has ended, so a scene change
/// wired to the pair waits for the animation. One release is accepted at a time across every
/// button: the button lock IsButtonActive. Sits on a UI element with a RectTransform; the
/// release it takes is the one delivered to the element the press began on, wherever the
/// pointer is let go. With reduced motion it does not grow and its plate fades in instead.
class ButtonController : public engine::Component, public engine::PointerHandler {
  public:
    /// Scale of the button while pressed (it keeps it after the release).
    static constexpr float BUTTON_SCALE_MAX = 1.2f;
    /// Seconds of the back plate's fill-in.
    static constexpr double BUTTON_FILLIN_DURATION = 0.2;
    /// Seconds from the release sound to postEvent.
    static constexpr double POST_OFFSET = 0.14;
    /// Seconds of the label's fade-out.
    static constexpr double TEXT_FADE_DURATION = 0.1;
    static constexpr int SE_PRIORITY = 128;

    /// The button lock: animated buttons (and the stage buttons) accept a press or release only
    /// while it is true. Opened when any animated button is activated, closed by the first
    /// accepted release.
    static inline bool IsButtonActive = false;

    /// Settings, from the scene. Called at an accepted release; may be empty.
    std::function<void()> preEvent;
    /// Called when the release animation has ended (0.34 s after the release); may be empty.
    std::function<void()> postEvent;
    /// The button's normal label; fades out at the release. May be unset.
    engine::Handle<engine::Graphic> normalTextImage;
    /// The back plate whose x scale fills in from 0 to 1 at the release. May be unset.
    engine::Handle<engine::RectTransform> unmaskBack;
    /// Play "buttonDown" at the press and "buttonUp" 0.2 s after the release.
    bool playSE = true;

    /// A press while the lock is open: the button grows to BUTTON_SCALE_MAX at once.
    void OnPointerDown() override;
    /// A release while the lock is open: closes it, calls preEvent and starts the fill-in,
    /// which ends by calling postEvent. The button does not reset itself afterwards.
    void OnPointerUp() override;

  protected:
    /// Each activation: fetches the button's rectangle, empties the back plate, opens the lock.
    void OnEnable() override;

  private:
    /// The back plate's fill-in: a sweep, or a fade with reduced motion.
    static void FillIn(engine::Sequence& sequence, engine::RectTransform& back);
    static void PlaySE(const char* name, float volume);

    engine::Handle<engine::RectTransform> buttonRect;
};

}  // namespace lockstep
