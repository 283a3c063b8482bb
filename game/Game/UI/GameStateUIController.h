#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace lockstep {

/// Turns the end of a stage into its screen: the popper and the clear canvas one second after
/// a clear, the retry canvas 0.3 s after the first game over of a stage (after the
/// interstitial, when one is due). Neither appears while the canvas parent holds an overlay.
class GameStateUIController : public engine::Component {
  public:
    /// Seconds from the clear event to the clear canvas.
    static constexpr double CLEAR_CANVAS_OFFSET = 1.0;
    /// Seconds from a game-over event to its handling.
    static constexpr double RETRY_CANVAS_OFFSET = 0.3;

    /// Setting: the node whose children are open overlays; with a child, no canvas is created.
    engine::Handle<engine::Transform> canvasParent;
    /// Setting: the burst spawned at the view's centre with the clear canvas.
    engine::Template popperTemplate;
    /// Setting: the clear screen.
    engine::Template clearCanvas;
    /// Setting: the retry screen.
    engine::Template retryCanvas;
    /// Setting: a pause screen; nothing here reads it.
    engine::Template pauseCanvas;

    /// A game over has been handled since the last initialize.
    bool isGameOvered() const { return gameOvered; }

    /// The ads service's callback too: creates the retry canvas at the scene root while the
    /// canvas parent is empty; otherwise does nothing.
    void ShowRetryCanvas();

  protected:
    void Awake() override;

  private:
    bool IsCanvasParentEmpty() const;
    void ShowClearCanvas();
    void OnGameOver();

    bool gameOvered = false;
};

}  // namespace lockstep
