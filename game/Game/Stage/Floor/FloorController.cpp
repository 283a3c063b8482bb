/*
 * Moves and fades one floor tile with tweens, started by the reveal or by the streams it joins
 * once in Initialize. Show takes the tile's current height as its goal, while Fall and Hide sink
 * it from wherever it stands. Fall ends by deactivating the tile; Hide leaves it active, so Rise
 * can undo the sink and run Show again.
 */
#include "game/Game/Stage/Floor/FloorController.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/Game/Stage/PieceHider.h"
#include "game/Utilities/ColorExtensions.h"
#include "game/Utilities/TransformExtensions.h"

namespace lockstep {

// The cast is unchecked, so STREAMS may only be joined with a FloorController, as Initialize does.
const PieceFanOut::Kind FloorController::STREAMS{
    {PieceFanOut::Stream::HalfTiming,
     [](engine::Component& tile) { static_cast<FloorController&>(tile).Fall(); }},
    PieceHider::HideAfterGameOver<FloorController>(),
    PieceHider::HideOnPause<FloorController>()};

void FloorController::Initialize(int idx, engine::Color color, float height) {
    restY = height;
    if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
        mesh->material().SetColor({color.r, color.g, color.b, 0});
    }
    PieceFanOut::Join(STREAMS, *this, fanOuts, idx);
}

void FloorController::OnDestroy() {
    fanOuts.LeaveAll();
}

void FloorController::Show() {
    engine::Transform& trans = transform();
    // Read before the drop: a tile at height 0 jumps to -1 and climbs back to 0, so it must stand
    // at its place when Show is called.
    const float y = trans.position().y;
    TransformExtensions::SetPosY(trans, y - FLOOR_FADEIN_MOVE_DIST);
    engine::Tweens::MoveYTo(trans, y, FLOOR_FADEIN_DURATION).SetEase(engine::Ease::OutBack);
    if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
        engine::RenderTweens::FadeTo(*mesh, 1, FLOOR_FADEIN_DURATION / 2);
        // Made after the fade, so each frame it sets the colour last, alpha included.
        engine::RenderTweens::ColorTo(*mesh, {1, 1, 1, 1}, FLOOR_FADEIN_DURATION);
    }
}

void FloorController::Fall() {
    if (engine::BoxCollider* box = collider.Get()) box->SetEnabled(false);
    engine::Sequence fall = engine::Sequence::Create();
    fall.SetTarget(*this).Append(
        engine::Tweens::MoveYBy(transform(), -FLOOR_FADEOUT_MOVE_DIST, FLOOR_FADEOUT_DURATION)
            .SetEase(engine::Ease::InCubic));
    if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
        // The fade waits out the first 0.5 s of the 1 s fall; by then InCubic has dropped the tile
        // only 5 * 0.5^3 = 0.625.
        fall.Join(engine::RenderTweens::FadeTo(*mesh, 0, FLOOR_FADEOUT_DURATION / 2)
                      .SetDelay(FLOOR_FADEOUT_DURATION / 2));
    }
    fall.OnComplete([this] { gameObject().SetActive(false); });
}

void FloorController::Hide() {
    if (engine::BoxCollider* box = collider.Get()) box->SetEnabled(false);
    hideMotion = engine::Sequence::Create();
    hideMotion.Append(
        engine::Tweens::MoveYBy(transform(), -FLOOR_FADEOUT_MOVE_DIST, HIDE_DURATION));
    if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
        hideMotion.Join(
            engine::RenderTweens::FadeTo(*mesh, 0, HIDE_DURATION / 2).SetDelay(HIDE_DURATION / 2));
    }
}

void FloorController::Rise() {
    // Killed first, since a sink still running would go on moving the tile. The height is restored
    // next because Show rises to whatever height it finds.
    hideMotion.Kill();
    TransformExtensions::SetPosY(transform(), restY);
    if (engine::BoxCollider* box = collider.Get()) box->SetEnabled(true);
    if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
        ColorExtensions::SetAlpha(mesh->material(), 0);
    }
    Show();
}

}  // namespace lockstep
