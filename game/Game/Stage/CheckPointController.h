#pragma once

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/Common/PlayerMark.h"
#include "game/Game/Stage/StageCheckable.h"

namespace lockstep {

/// A check point on a tile: judged at the timing tick carrying its index, bursts with a sound
/// when the wanted player lands on it, ends the stage on its lane otherwise.
class CheckPointController : public StageCheckable {
  public:
    /// Setting: the disc that drops onto the tile and bursts.
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    /// Setting: the colour aid's mark on the disc.
    engine::Handle<PlayerMark> mark;

    /// Called by the stage generator right after creating the piece; leaves it invisible, in
    /// a colour a little lighter than the wanted player's, the colour aid's mark of that
    /// player on it (fading with it).
    void Initialize(int idx, Lane lane, PlayerType playerType, engine::Color color);

    /// Hides the piece and plays "checkPoint".
    void OnCorrect() override;
    /// Called by the reveal: the mark drops onto its tile, shrinking and fading in.
    void Show() override;

  private:
    /// Invisible; Show sets the height and scale it rises from.
    void ResetPose() override;
    /// The burst: grows and fades, then the piece is deactivated.
    void Hide() override;

    engine::Handle<engine::SpriteRenderer> aidMark;
};

}  // namespace lockstep
