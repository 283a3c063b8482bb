#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Graphic;
class Image;
}  // namespace engine

namespace lockstep {

class ButtonController;

/// The back-to-select button of the game scene: shown and usable only while the stage waits
/// for its first tap, it pauses the game and returns to the stage select. Sits next to its
/// ButtonController, whose hooks the scene wires to OnPreBackButton and OnPostBackButton.
class SelectBackButton : public engine::Component {
  public:
    /// Seconds of the fade-in at each waiting event.
    static constexpr double FADEIN_DURATION = 0.2;
    /// Seconds of the fade-out at each play event.
    static constexpr double FADEOUT_DURATION = 0.07;

    /// Settings, from the scene: the button's background image and its label.
    engine::Handle<engine::Image> backButtonImage;
    engine::Handle<engine::Graphic> backTextImage;

    /// The button's pre-event (at its release): only while waiting, and once per scene,
    /// starts loading the stage select and pauses the game.
    void OnPreBackButton();
    /// The button's post-event (its animation has ended): lets the stage select replace the
    /// game scene, whether or not the release took the back action.
    void OnPostBackButton();

    /// The back action has been taken (never reset in this scene).
    bool isClicked() const { return clicked; }

  protected:
    /// Disables the button and hides both images, then follows waiting and play.
    void Awake() override;

  private:
    void OnWaiting();
    void OnPlay();

    engine::Handle<ButtonController> buttonController;
    bool clicked = false;
    engine::Sequence sequence;
};

}  // namespace lockstep
