#pragma once

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/Common/PlayerMark.h"
#include "game/Game/Stage/StageCheckable.h"

namespace lockstep {

/// A check point floating between two tiles: judged at the half tick carrying its index, when
/// the players are halfway between the tiles.
class HoverCheckPointController : public StageCheckable {
  public:
    /// Setting: the first mark, the gate standing across the seam.
    engine::Handle<engine::SpriteRenderer> gate;
    /// Setting: the second mark, the halo lying on the top face.
    engine::Handle<engine::SpriteRenderer> halo;
    /// Setting: the colour aid's mark inside the halo.
    engine::Handle<PlayerMark> mark;

    /// Called by the stage generator right after creating the piece; leaves every mark
    /// invisible in exactly the wanted player's colour, the colour aid's mark of that player
    /// inside the halo (fading with the halo).
    void Initialize(int idx, Lane lane, PlayerType playerType, engine::Color color);

    /// Hides the piece and plays "hoverCheckPoint".
    void OnCorrect() override;
    /// Called by the reveal: rises into place while the two marks fade in, then draws above
    /// the sprites of lower order.
    void Show() override;

  private:
    /// Back at its height, the mark at its size, both marks invisible.
    void ResetPose() override;
    /// The burst: the first mark grows and both fade, then the piece is deactivated.
    void Hide() override;

    /// Kept on top once in place; drawn below while it rises through the tiles.
    static constexpr int SHOWN_SORTING_ORDER = 9;

    void SetSortingOrders(int order);

    engine::Handle<engine::SpriteRenderer> aidMark;
    float restY = 0;  // the height Show rises to
};

}  // namespace lockstep
