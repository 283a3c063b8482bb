#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

namespace lockstep {

/// The title canvas: its show clip calls the sound cues and, at its end, reveals the play
/// button; pressing play closes the canvas and sends the play button off to the right. Before
/// its first frame it shows the background and glides the camera rig back to its default
/// framing. With reduced motion the play button fades where it is instead.
class TitleCanvasController : public engine::Component, public engine::AnimationEventReceiver {
  public:
    /// The trigger of the canvas's animation controller that plays the hide clip.
    static constexpr const char* CLOSE_TRIGGER = "close";
    /// Seconds the play button takes to leave.
    static constexpr float PLAY_MOVE_DURATION = 0.2f;
    /// World x (canvas pixels) the play button leaves to: past the right edge.
    static constexpr float PLAY_HIDDEN_X = 2000.0f;
    static constexpr int SE_PRIORITY = 128;

    /// Setting: the play button, hidden until the canvas has finished showing.
    engine::Handle<engine::RectTransform> playButton;

    /// Animation events of the show clip: the sound cues.
    void OnPlayInSE();
    void OnPlayCoverHideSE();
    void OnPlayFinishSE();
    /// Animation event at the end of the show clip: the play button appears.
    void OnShowFinished();
    /// Wired to play: the canvas animates out.
    void OnHideCanvas();
    /// Wired to play: the play button moves off to the right.
    void OnHideScene();

  protected:
    void Awake() override;
    void Start() override;

  private:
    static void PlaySE(const char* name, float volume);

    engine::Handle<engine::Animator> animator;
};

}  // namespace lockstep
