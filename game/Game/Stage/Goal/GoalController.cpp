/*
 * Takes a goal's marks from invisible to shown and pulsing, and then away. Initialize tints the
 * marks, then subscribes to the clock, the clear event and the hiding rule. OnCorrect only reports
 * the clear to GameStateHandler; the spreading finish hangs on the clear event, so it does not
 * depend on this goal's own OnCorrect. The finish and Hide share ScaleAndFade, but only Hide goes
 * on to the base's Hide.
 */
#include "game/Game/Stage/Goal/GoalController.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/Game/Common/PlayerMark.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Stage/PieceHider.h"
#include "game/Game/Timer/GameTimer.h"
#include "game/Utilities/ColorExtensions.h"

namespace lockstep {

namespace {

// Darker than the player it wants, so the goal reads apart from the check points.
constexpr float COLOR_DARKEN = 0.03f;

}  // namespace

void GoalController::Initialize(int idx, Lane pieceLane, PlayerType wanted, engine::Color color) {
    StageCheckable::Initialize(idx, pieceLane, wanted, false);
    const engine::Color darker{color.r - COLOR_DARKEN, color.g - COLOR_DARKEN,
                               color.b - COLOR_DARKEN, color.a};
    for (const auto& handle : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = handle.Get()) {
            sprite->SetColor(darker);
            // Set after the colour, because SetColor has just written the alpha that came with it.
            ColorExtensions::SetAlpha(*sprite, 0);
        }
    }
    if (PlayerMark* mark = gameObject().GetComponentInChildren<PlayerMark>()) {
        mark->Set(wanted, color);  // the tone the cube of that player shows
        aidMark = mark->Renderer();
    }
    if (engine::SpriteRenderer* sprite = aidMark.Get()) ColorExtensions::SetAlpha(*sprite, 0);
    GameTimer::Time()
        .AsObservable()
        .Where([] {
            // In any other state the marks keep the scale they last had.
            const GameState state = GameStateHandler::Current();
            return state == GameState::Waiting || state == GameState::Play;
        })
        .Subscribe([this](float phase) {
            // Phase 0 gives 1.4, 0.5 gives 1.2 and 1 gives 1, so the marks jump up as a tick
            // starts and shrink through it.
            const float s = (1 - phase) * GOAL_SCALE_RATIO + 1;
            for (const auto& handle : spriteRenderers) {
                if (engine::SpriteRenderer* sprite = handle.Get()) {
                    sprite->transform().SetLocalScale(glm::vec3(s));
                }
            }
        })
        .AddTo(*this);
    GameStateHandler::OnClearEvent().Subscribe([this] { OnGoal(); }).AddTo(*this);
    PieceHider::Bind<StageCheckable>(*this);  // its own Hide, through the base
}

void GoalController::Show() {
    for (const auto& handle : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = handle.Get()) ColorExtensions::SetAlpha(*sprite, 1);
    }
    if (engine::SpriteRenderer* sprite = aidMark.Get()) ColorExtensions::SetAlpha(*sprite, 1);
}

void GoalController::OnCorrect() {
    GameStateHandler::OnClear();
}

void GoalController::Hide() {
    // The callback names the base class because a plain Hide() would dispatch back here and start
    // the shrink again.
    hideMotion = ScaleAndFade({1 + GOAL_SCALE_RATIO, 1, 1 + GOAL_SCALE_RATIO},
                              engine::TweenManager::DEFAULT_EASE)
                     .OnComplete([this] { StageCheckable::Hide(); });
}

void GoalController::ResetPose() {
    // Undoes the 1.4 or 6.4 that ScaleAndFade leaves on the goal's own transform; the scale of
    // each mark is the pulse's to set.
    transform().SetLocalScale(glm::vec3(1));
    for (const auto& handle : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = handle.Get()) ColorExtensions::SetAlpha(*sprite, 0);
    }
    if (engine::SpriteRenderer* sprite = aidMark.Get()) ColorExtensions::SetAlpha(*sprite, 0);
}

void GoalController::OnGoal() {
    ScaleAndFade({GOALED_SCALE, 1, GOALED_SCALE}, engine::Ease::OutCubic);
}

engine::Sequence GoalController::ScaleAndFade(glm::vec3 scale, engine::Ease ease) {
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.SetTarget(*this).Append(
        engine::Tweens::ScaleTo(transform(), scale, GOALED_DURATION).SetEase(ease));
    // The aid's mark may be null here; the loop below skips it, as it does an empty handle. Marks
    // past the second keep their alpha.
    std::vector<engine::SpriteRenderer*> fading{aidMark.Get()};
    for (size_t i = 0; i < spriteRenderers.size() && i < 2; ++i) {
        fading.push_back(spriteRenderers[i].Get());
    }
    for (engine::SpriteRenderer* sprite : fading) {
        if (sprite) {
            // Starts at 0.1 s, so it ends together with the scaling at 0.2 s.
            sequence.Join(engine::RenderTweens::FadeTo(*sprite, 0, GOALED_DURATION / 2)
                              .SetDelay(GOALED_DURATION / 2));
        }
    }
    return sequence;
}

}  // namespace lockstep
