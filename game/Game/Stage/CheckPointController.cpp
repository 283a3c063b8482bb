/*
 * Drives the look of a check point piece from creation to burst. Initialize colours the disc and
 * its aid mark and leaves both at alpha 0, Show drops the piece and fades them in, and OnCorrect
 * starts Hide, which ends by handing over to the base class's Hide. The disc and the aid mark fade
 * alike, and either may be absent. Show does not clear alpha itself, so it counts on Initialize or
 * ResetPose having done so.
 */
#include "game/Game/Stage/CheckPointController.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Game/Stage/PieceHider.h"
#include "game/Utilities/ColorExtensions.h"
#include "game/Utilities/TransformExtensions.h"

namespace lockstep {

namespace {

// Lighter than the player it wants, so the mark stands out on a tile of the same colour.
constexpr float COLOR_LIGHTEN = 0.045f;
constexpr float SHOW_START_HEIGHT = 0.4f;
constexpr float SHOW_START_SCALE = 3.0f;
constexpr float BURST_SCALE = 2.0f;

}  // namespace

void CheckPointController::Initialize(int idx, Lane pieceLane, PlayerType wanted,
                                      engine::Color color) {
    StageCheckable::Initialize(idx, pieceLane, wanted, false);
    const engine::Color lighter{color.r + COLOR_LIGHTEN, color.g + COLOR_LIGHTEN,
                                color.b + COLOR_LIGHTEN, color.a};
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        // Alpha is cleared after the colour is set, since the colour brings its own alpha. A
        // channel of 0.5 becomes 0.545.
        sprite->SetColor(lighter);
        ColorExtensions::SetAlpha(*sprite, 0);
    }
    if (PlayerMark* aid = mark.Get()) {
        aid->Set(wanted, color);  // the tone the cube of that player shows
        aidMark = aid->Renderer();
    }
    if (engine::SpriteRenderer* sprite = aidMark.Get()) ColorExtensions::SetAlpha(*sprite, 0);
    PieceHider::Bind<StageCheckable>(*this);  // its own Hide, through the base
}

void CheckPointController::OnCorrect() {
    Hide();
    if (AudioManager* audio = AudioManager::I()) audio->SEPlay("checkPoint", 1.0f, SE_PRIORITY);
}

void CheckPointController::Show() {
    engine::Transform& trans = transform();
    // Starts at height 0.4 and three times the size; the tweens below bring these to 0 and 1.
    TransformExtensions::SetPosY(trans, SHOW_START_HEIGHT);
    trans.SetLocalScale(glm::vec3(SHOW_START_SCALE));
    showMotion = engine::Sequence::Create();
    showMotion.Append(engine::Tweens::MoveYTo(trans, 0, FADE_IN_DURATION))
        .Join(engine::Tweens::ScaleTo(trans, 1, FADE_IN_DURATION));
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        showMotion.Join(engine::RenderTweens::FadeTo(*sprite, 1, FADE_IN_DURATION));
    }
    if (engine::SpriteRenderer* sprite = aidMark.Get()) {
        showMotion.Join(engine::RenderTweens::FadeTo(*sprite, 1, FADE_IN_DURATION));
    }
}

void CheckPointController::ResetPose() {
    for (const auto* handle : {&spriteRenderer, &aidMark}) {
        if (engine::SpriteRenderer* sprite = handle->Get()) ColorExtensions::SetAlpha(*sprite, 0);
    }
}

void CheckPointController::Hide() {
    hideMotion = engine::Sequence::Create();
    hideMotion.Append(engine::Tweens::ScaleTo(transform(), BURST_SCALE, FADE_OUT_DURATION));
    for (const auto* handle : {&spriteRenderer, &aidMark}) {
        if (engine::SpriteRenderer* sprite = handle->Get()) {
            // Waits out the first half and fades during the second, so growth and fade end
            // together at FADE_OUT_DURATION.
            hideMotion.Join(engine::RenderTweens::FadeTo(*sprite, 0, FADE_OUT_DURATION / 2)
                                .SetDelay(FADE_OUT_DURATION / 2));
        }
    }
    // The qualified call bypasses virtual dispatch, which would land in this Hide again and start
    // another burst.
    hideMotion.SetTarget(*this).OnComplete([this] { StageCheckable::Hide(); });
}

}  // namespace lockstep
