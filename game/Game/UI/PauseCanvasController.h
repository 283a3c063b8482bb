#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Image;
class Transform;
}  // namespace engine

namespace lockstep {

/// The pause screen: back to the stage select, or resume. The chosen button pops, the other
/// goes, the backdrop goes, and then the choice takes effect; one choice per activation.
/// With reduced motion the chosen button does not pop but waits as long.
class PauseCanvasController : public engine::Component {
  public:
    /// Scale the chosen button pops to, over BUTTON_POP_DURATION, before a BUTTON_HOLD_DURATION
    /// wait: a choice takes effect 0.2 s after the press.
    static constexpr float BUTTON_POP_SCALE = 1.5f;
    static constexpr double BUTTON_POP_DURATION = 0.1;
    static constexpr double BUTTON_HOLD_DURATION = 0.1;

    /// Settings, from the template: the backdrop, which takes every press that misses a button,
    /// and the buttons, back-to-select first, resume second, then whatever else goes with the
    /// button not chosen (the settings list).
    engine::Handle<engine::Image> blur;
    std::vector<engine::Handle<engine::Transform>> buttons;

    /// The back-to-select button's action: starts loading the stage select and lets it replace
    /// the game scene once the button's animation has ended.
    void OnBackToSelectButton();
    /// The resume button's action: once the button's animation has ended, the game waits for
    /// its first tap again and the canvas is destroyed.
    void OnUnpause();
    /// Pops button idx and removes the others; when the pop has ended, removes the backdrop
    /// and calls `callback` (if any).
    void OnButton(int idx, std::function<void()> callback);

    /// A button has been chosen since the last activation.
    bool isClicked() const { return clicked; }

  protected:
    void Awake() override;
    /// Shows the buttons again and restarts the canvas's animation.
    void OnEnable() override;

  private:
    engine::Handle<engine::Animator> animator;
    bool clicked = false;
};

}  // namespace lockstep
