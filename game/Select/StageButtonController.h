#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace lockstep {

/// One stage's button in the stage select: it scales in when it appears, shows a locked
/// stage faded and refuses its clicks, and on a click chooses its stage, leaves the grid and
/// flies out while the game scene loads, letting the game scene in when the flight ends.
/// With reduced motion each of these is a fade of the same length instead.
class StageButtonController : public engine::Component {
  public:
    /// Opacity of a locked stage's button.
    static constexpr float LOCKED_ALPHA = 0.2f;
    /// Seconds of the scale-in at activation.
    static constexpr double SCALE_IN_DURATION = 0.2;
    /// Seconds of the chosen button's growth, and of the others' shrinking.
    static constexpr double SCALE_UP_DURATION = 0.08;
    static constexpr float SCALE_UP = 1.4f;
    /// Seconds the border takes to slide out to BORDER_OUT_X.
    static constexpr double BORDER_MOVE_DURATION = 0.48;
    static constexpr float BORDER_OUT_X = 2400;
    /// Seconds the button takes to fly OUT_MOVE_X to the right.
    static constexpr double OUT_MOVE_DURATION = 0.3;
    static constexpr float OUT_MOVE_X = 3000;
    /// Seconds the others take to fade away with reduced motion.
    static constexpr double FADE_OUT_DURATION = 0.2;
    static constexpr int SE_PRIORITY = 128;

    /// Settings, from the template: the opacity group of the whole button, its clickable part
    /// (whose click the template wires to OnClick) and the border strip inside it.
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::RectTransform> border;

    /// Stage id (from 0), set by the generator.
    int Id = 0;

    /// Unlocked: opaque and clickable. Locked: at LOCKED_ALPHA, and every click refused.
    void SetUnlockState(bool isUnlocked);
    /// The click: while this button and the button lock allow it, closes both, starts loading
    /// the game scene, chooses the stage through the scene's SelectSceneManager and flies out
    /// (0.86 s), then lets the game scene replace the select scene.
    void OnClick();
    /// Another stage was chosen: shrinks to nothing in SCALE_UP_DURATION.
    void OnClickOther();

    /// Clicks are refused: after a click, and always for a locked stage.
    bool isClicked() const { return clicked; }

  protected:
    /// Each activation: scales in from 0 (out-back) and accepts clicks again.
    void OnEnable() override;

  private:
    /// Shows the button at `share` of its full or locked opacity.
    void Reveal(float share);
    /// Fades the whole button away.
    engine::Tween FadeOut(double duration);

    engine::Handle<engine::RectTransform> rectTransform;
    bool clicked = false;
    float shownAlpha = 1.0f;
    float revealed = 1.0f;  // share of shownAlpha; below 1 only while fading with reduced motion
};

}  // namespace lockstep
