/*
 * Drives the thanks scene through one tween sequence at a time and the shared lock
 * ButtonController::IsButtonActive. Start closes the lock and FadeIn sets the starting pose, then
 * schedules panels, title wipe and blink; completing that sequence opens the lock. Leaving takes
 * two steps: OnTitleButton preloads the title scene, and OnPostTitleButton moves the panels out
 * before allowing the transition. Reduced motion swaps slides for fades only where a CanvasGroup
 * or Graphic exists to fade.
 */
#include "game/Thanks/ThanksUIController.h"

#include <ostream>
#include <tuple>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Links.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Common/UI/ButtonController.h"

namespace lockstep {

namespace {

constexpr auto WAS_REVIEW = SaveManager::SaveKeyBool::WAS_REVIEW;

// Keeps the panel's x, so only its height is animated or reset.
void SetAnchoredY(engine::RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

engine::CanvasGroup* GroupOf(engine::RectTransform* rect) {
    return rect ? rect->GetComponent<engine::CanvasGroup>() : nullptr;
}

/// Slides a panel to `y`, or with reduced motion fades its group to `alpha` where it stands.
void ShowOrHide(engine::Sequence& sequence, engine::RectTransform* rect, float y, float alpha,
                double slide, double fade) {
    // A missing panel adds nothing to the sequence, and the other panel still plays.
    if (!rect) return;
    // Without a CanvasGroup there is nothing to fade, so the panel slides even with reduced
    // motion. FadeIn picks the starting pose by the same test; if the two differed, a panel could
    // fade in while still standing off screen.
    engine::CanvasGroup* group = GroupOf(rect);
    if (group && PlayerSettings::ReducedMotionOn()) {
        // Inserted at 0 rather than appended, so both panels move together.
        sequence.Insert(0, engine::UiTweens::FadeTo(*group, alpha, fade));
    } else {
        sequence.Insert(0, engine::UiTweens::AnchorYTo(*rect, y, slide));
    }
}

}  // namespace

void ThanksUIController::Start() {
    // Must come before FadeIn, whose sequence opens the lock again on completion.
    ButtonController::IsButtonActive = false;
    FadeIn();
}

void ThanksUIController::FadeIn() {
    const bool still = PlayerSettings::ReducedMotionOn();
    engine::RectTransform* upper = upperContent.Get();
    engine::RectTransform* lower = lowerContent.Get();
    // Still, the panels start in place, unseen, and fade in.
    for (auto [rect, hidden, shown] : {std::tuple{upper, UPPER_HIDDEN_Y, UPPER_SHOWN_Y},
                                       std::tuple{lower, LOWER_HIDDEN_Y, LOWER_SHOWN_Y}}) {
        engine::CanvasGroup* group = GroupOf(rect);
        const bool fades = still && group;
        // A panel that will fade already stands at its shown y with alpha 0; one that will slide
        // waits at its hidden y, fully opaque. The upper panel, for example, starts at 300 or at
        // 2000.
        SetAnchoredY(rect, fades ? shown : hidden);
        if (group) group->SetAlpha(fades ? 0.0f : 1.0f);
    }
    engine::RectTransform* cover = titleCoverRect.Get();
    engine::Graphic* coverPlate = cover ? cover->GetComponent<engine::Graphic>() : nullptr;
    const bool coverFades = still && coverPlate;
    if (cover) {
        // A wiping cover starts with zero width; a fading one needs its full width from the start,
        // as only its alpha will change.
        cover->transform().SetLocalScale({coverFades ? 1.0f : 0.0f, 1, 1});
        // The pivot on the left edge makes the x scale grow the cover from left to right instead
        // of outward from its middle.
        cover->SetPivot({0, 0.5f});
    }
    // Read before the alpha is zeroed, because the plate's own alpha is the value the fade returns
    // to.
    engine::Color plate = coverPlate ? coverPlate->color() : engine::Color{};
    if (coverFades) coverPlate->SetColor({plate.r, plate.g, plate.b, 0.0f});
    SetActive(titleText, true);
    SetActive(titleMaskText, false);

    sequence = engine::Sequence::Create();
    ShowOrHide(sequence, upper, UPPER_SHOWN_Y, 1.0f, BACK_TRANSITION_DURATION, FADE_DURATION);
    ShowOrHide(sequence, lower, LOWER_SHOWN_Y, 1.0f, BACK_TRANSITION_DURATION, FADE_DURATION);
    // Fixed moments, so a scene without one of the pieces keeps the same rhythm.
    if (coverFades) {
        sequence.Insert(COVER_START,
                        engine::UiTweens::FadeTo(*coverPlate, plate.a, COVER_DURATION));
    } else if (cover) {
        sequence.Insert(COVER_START,
                        engine::Tweens::ScaleXTo(cover->transform(), 1.0f, COVER_DURATION));
    }
    // The wipe ends at 1.0 + 0.2 = 1.2 s. The mask text then shows, goes off at 1.36 s and returns
    // at 1.46 s, the last event before OnComplete.
    const double covered = COVER_START + COVER_DURATION;
    // The cover hides the exchange of the two title objects, so it is switched off only after they
    // have been swapped.
    sequence.InsertCallback(covered, [this] {
        SetActive(titleText, false);
        SetActive(titleMaskText, true);
        if (engine::RectTransform* c = titleCoverRect.Get()) c->gameObject().SetActive(false);
    });
    sequence.InsertCallback(covered + BLINK_OFF, [this] { SetActive(titleMaskText, false); });
    sequence.InsertCallback(covered + BLINK_OFF + BLINK_ON,
                            [this] { SetActive(titleMaskText, true); });
    sequence.OnComplete([] { ButtonController::IsButtonActive = true; }).SetTarget(*this);
}

void ThanksUIController::OnReviewButton() {
    SaveManager* save = SaveManager::I();
    // Returns before touching the lock, so a repeated press changes nothing here.
    if (!save || save->Get(WAS_REVIEW, false)) return;
    ButtonController::IsButtonActive = false;
    engine::Links::Current().Open(storePageAddress);
    save->Set(WAS_REVIEW, true);
    // Logs the value read back from the save, not the one just passed in, so the line shows what
    // the save now holds.
    engine::Runtime::Current().messages().Line()
        << "WAS_REVIEW " << (save->Get(WAS_REVIEW, false) ? "true" : "false") << "\n";
}

void ThanksUIController::OnPostReviewButton() {
    ButtonController::IsButtonActive = true;
}

void ThanksUIController::OnTitleButton() {
    // The lock stays closed for the rest of this path: OnPostTitleButton does not open it, so the
    // buttons stay locked while the panels leave.
    ButtonController::IsButtonActive = false;
    if (TransitionManager* transition = TransitionManager::I()) {
        transition->PreLoad(SceneName::Title, false);
    }
}

void ThanksUIController::OnPostTitleButton() {
    sequence = engine::Sequence::Create();
    ShowOrHide(sequence, upperContent.Get(), UPPER_HIDDEN_Y, 0.0f, EXIT_DURATION, EXIT_DURATION);
    ShowOrHide(sequence, lowerContent.Get(), LOWER_HIDDEN_Y, 0.0f, EXIT_DURATION, EXIT_DURATION);
    // The zero interval adds no time, so completion comes when the 0.3 s panel tweens end, and
    // only then may the title scene take over.
    sequence.AppendInterval(0)
        .OnComplete([] {
            if (TransitionManager* transition = TransitionManager::I()) {
                transition->AllowTransition();
            }
        })
        .SetTarget(*this);
}

}  // namespace lockstep
