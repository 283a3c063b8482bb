#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Common/PlayerMark.h"
#include "game/Game/Stage/Data/PlayerType.h"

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
    /// The player whose colour aid mark the cube carries now; written only by SetMark.
    PlayerType MarkType = PlayerType::First;
    /// Setting: the burst spawned on the ground when the cube is shown.
    engine::Template showEffectTemplate;
    /// Setting: the shattered cube that replaces it on game over.
    engine::Template deadEffectTemplate;

    /// At initialize and at each swap: tints this renderer's own material and records the colour.
    void SetColor(engine::Color c);
    /// At initialize and at each swap, with the colour: the colour aid's shape of `type` on the
    /// cube's faces, in a tone that stands out on its colour.
    void SetMark(PlayerType type);
    /// Makes the cube (and its marks) invisible; its object and components keep running.
    void Hide();
    /// Makes the cube (and its marks, with the aid on) visible and spawns a show effect in its
    /// colour, every time.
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
    engine::Handle<PlayerMark> mark;
};

}  // namespace lockstep
