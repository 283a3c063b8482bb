#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"

namespace lockstep {

/// The look of one player cube: its colour, whether it shows, and the clear and game-over
/// endings.
class PlayerViewer : public engine::Component {
  public:
    /// Height the clear animation first rises by; it then rises twice that again.
    static constexpr float GOALED_FALL_DIST = 2.0f;
    /// Length of the whole clear animation in seconds.
    static constexpr float GOALED_FALL_DURATION = 0.8f;

    /// The colour the cube shows now; written only by SetColor.
    engine::Color PlayerColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Setting: the burst spawned on the ground when the cube is shown.
    engine::Template showEffectTemplate;
    /// Setting: the shattered cube that replaces it on game over.
    engine::Template deadEffectTemplate;

    /// At initialize and at each swap: tints this renderer's own material and records the colour.
    void SetColor(engine::Color c);
    /// Makes the cube invisible; its object and components keep running.
    void Hide();
    /// Makes the cube visible and spawns a show effect in its colour, every time.
    void Show();
    /// On clear: rises, stretches and spins, shoots up and shrinks to nothing in 0.8 s, then
    /// calls onComplete (if given) and deactivates the player.
    void OnClear(std::function<void()> onComplete);
    /// For the player on the game-over lane: hides the cube and spawns the dead effect one
    /// unit above it, as its child.
    void OnGameOver();

  protected:
    void Awake() override;

  private:
    engine::Handle<engine::MeshRenderer> meshRenderer;
};

}  // namespace lockstep
