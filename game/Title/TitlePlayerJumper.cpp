/*
 * Sets the title's cube hopping and, on play, hands over to the stage select. OnClick starts the
 * preload first, then stops the hops and starts the clear animation, whose end callback allows the
 * transition. The tile's exit runs beside this and does not hold the transition back.
 */
#include "game/Title/TitlePlayerJumper.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Game/Player/PlayerViewer.h"

namespace lockstep {

void TitlePlayerJumper::Start() {
    Initialize(PlayerType::First);
    canJump = true;
}

void TitlePlayerJumper::OnClick() {
    if (TransitionManager* transition = TransitionManager::I()) {
        transition->PreLoad(SceneName::Select, false);
    }
    canJump = false;
    if (auto* viewer = GetComponent<PlayerViewer>()) {
        viewer->OnClear([] {
            if (TransitionManager* transition = TransitionManager::I()) {
                transition->AllowTransition();
            }
        });
    }
    engine::MeshRenderer* tile = floor.Get();
    // Only the tile's exit depends on the tile; the preload and the cube's animation have already
    // started.
    if (!tile) return;
    engine::Transform& t = tile->transform();
    const glm::vec3 scale = t.localScale();
    // Join runs all three tweens together over 0.6 s. A tile of height 0.5 ends at scale (2, 0.25,
    // 2) and y -0.4, fully transparent.
    engine::Sequence::Create()
        .Append(engine::RenderTweens::FadeTo(*tile, 0.0f, FLOOR_FADEOUT_DURATION))
        .Join(engine::Tweens::ScaleTo(t, glm::vec3(FLOOR_SCALE, scale.y / 2.0f, FLOOR_SCALE),
                                      FLOOR_FADEOUT_DURATION))
        .Join(engine::Tweens::MoveYTo(t, -FLOOR_MOVE_Y, FLOOR_FADEOUT_DURATION));
}

}  // namespace lockstep
