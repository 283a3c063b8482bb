/*
 * Raises a hover check point into view and bursts it away when it is passed or hidden. Initialize
 * records the resting height and leaves the gate, the halo and the aid's mark coloured but
 * invisible. Show and Hide each build one sequence over those three, skipping any that is absent,
 * and do their last step on completion: Show lifts the sorting orders, Hide calls the base's Hide.
 * ResetPose puts back what both have changed in height, gate scale and alpha.
 */
#include "game/Game/Stage/HoverCheckPointController.h"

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

constexpr float SHOW_RISE = 1.0f;
// The second mark is a translucent halo around the first.
constexpr float SECOND_MARK_ALPHA = 0.64f;
constexpr float BURST_SCALE = 2.0f;

}  // namespace

void HoverCheckPointController::Initialize(int idx, Lane pieceLane, PlayerType wanted,
                                           engine::Color color) {
    StageCheckable::Initialize(idx, pieceLane, wanted, true);
    // Taken from the transform, so the piece must already stand at its final height when
    // Initialize is called.
    restY = transform().position().y;
    if (PlayerMark* aid = mark.Get()) {
        aid->Set(wanted, color);
        aidMark = aid->Renderer();
    }
    if (engine::SpriteRenderer* sprite = aidMark.Get()) ColorExtensions::SetAlpha(*sprite, 0);
    for (engine::SpriteRenderer* sprite : {gate.Get(), halo.Get()}) {
        if (!sprite) continue;
        sprite->SetColor(color);
        // Comes after SetColor, which would otherwise bring back the alpha of the colour passed
        // in.
        ColorExtensions::SetAlpha(*sprite, 0);
    }
    PieceHider::Bind<StageCheckable>(*this);  // its own Hide, through the base
}

void HoverCheckPointController::OnCorrect() {
    // Runs the same burst as the hiding rule, so a passed check point also ends in the base's
    // Hide.
    Hide();
    if (AudioManager* audio = AudioManager::I()) {
        audio->SEPlay("hoverCheckPoint", 0.5f, SE_PRIORITY);
    }
}

void HoverCheckPointController::Show() {
    engine::Transform& trans = transform();
    // The current height is the goal of the rise: a piece at 2 drops to 1 and climbs back to 2.
    // Called partway through a rise it would settle too low, which is why ResetPose restores
    // restY.
    const float y = trans.position().y;
    TransformExtensions::SetPosY(trans, y - SHOW_RISE);
    SetSortingOrders(0);
    showMotion = engine::Sequence::Create();
    showMotion.Append(engine::Tweens::MoveYTo(trans, y, FADE_IN_DURATION));
    for (engine::SpriteRenderer* opaque : {gate.Get(), aidMark.Get()}) {
        if (opaque) showMotion.Join(engine::RenderTweens::FadeTo(*opaque, 1, FADE_IN_DURATION));
    }
    if (engine::SpriteRenderer* second = halo.Get()) {
        showMotion.Join(engine::RenderTweens::FadeTo(*second, SECOND_MARK_ALPHA, FADE_IN_DURATION));
    }
    showMotion.SetTarget(*this).OnComplete([this] { SetSortingOrders(SHOWN_SORTING_ORDER); });
}

void HoverCheckPointController::ResetPose() {
    TransformExtensions::SetPosY(transform(), restY);
    // Only the gate needs its scale back, as Hide enlarges no other mark.
    if (engine::SpriteRenderer* first = gate.Get()) first->transform().SetLocalScale(glm::vec3(1));
    for (engine::SpriteRenderer* sprite : {gate.Get(), halo.Get(), aidMark.Get()}) {
        if (sprite) ColorExtensions::SetAlpha(*sprite, 0);
    }
}

void HoverCheckPointController::Hide() {
    hideMotion = engine::Sequence::Create();
    // Timed by an empty stretch so the piece goes after the burst even without marks.
    hideMotion.AppendInterval(FADE_OUT_DURATION);
    if (engine::SpriteRenderer* first = gate.Get()) {
        // Insert at 0 lays the burst over the interval; appended, it would start only after it.
        // The gate doubles in size over the whole time and fades in the second half, while the
        // halo and the aid's mark are gone by the middle.
        hideMotion
            .Insert(0, engine::Tweens::ScaleTo(first->transform(), BURST_SCALE, FADE_OUT_DURATION))
            .Join(engine::RenderTweens::FadeTo(*first, 0, FADE_OUT_DURATION / 2)
                      .SetDelay(FADE_OUT_DURATION / 2));
    }
    for (engine::SpriteRenderer* lying : {halo.Get(), aidMark.Get()}) {
        if (lying)
            hideMotion.Insert(0, engine::RenderTweens::FadeTo(*lying, 0, FADE_OUT_DURATION / 2));
    }
    // Qualified so that it reaches the base; a plain Hide() would start the burst over.
    hideMotion.SetTarget(*this).OnComplete([this] { StageCheckable::Hide(); });
}

void HoverCheckPointController::SetSortingOrders(int order) {
    for (engine::SpriteRenderer* sprite : {gate.Get(), halo.Get()}) {
        if (sprite) sprite->SetSortingOrder(order);
    }
    // Over the gate, whose posts would otherwise cut the mark in two.
    if (engine::SpriteRenderer* sprite = aidMark.Get()) sprite->SetSortingOrder(order + 1);
}

}  // namespace lockstep
