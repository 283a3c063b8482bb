#include "game/Thanks/ThanksUIController.h"

#include <ostream>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Links.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Common/UI/ButtonController.h"

namespace lockstep {

namespace {

constexpr auto WAS_REVIEW = SaveManager::SaveKeyBool::WAS_REVIEW;

void SetAnchoredY(engine::RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void ThanksUIController::Start() {
    ButtonController::IsButtonActive = false;
    FadeIn();
}

void ThanksUIController::FadeIn() {
    engine::RectTransform* upper = upperContent.Get();
    engine::RectTransform* lower = lowerContent.Get();
    SetAnchoredY(upper, UPPER_HIDDEN_Y);
    SetAnchoredY(lower, LOWER_HIDDEN_Y);
    engine::RectTransform* cover = titleCoverRect.Get();
    if (cover) {
        cover->transform().SetLocalScale({0, 1, 1});
        cover->SetPivot({0, 0.5f});
    }
    SetActive(titleText, true);
    SetActive(titleMaskText, false);

    sequence = engine::Sequence::Create();
    if (upper)
        sequence.Insert(
            0, engine::UiTweens::AnchorYTo(*upper, UPPER_SHOWN_Y, BACK_TRANSITION_DURATION));
    if (lower)
        sequence.Insert(
            0, engine::UiTweens::AnchorYTo(*lower, LOWER_SHOWN_Y, BACK_TRANSITION_DURATION));
    // Fixed moments, so a scene without one of the pieces keeps the same rhythm.
    if (cover) {
        sequence.Insert(COVER_START,
                        engine::Tweens::ScaleXTo(cover->transform(), 1.0f, COVER_DURATION));
    }
    const double covered = COVER_START + COVER_DURATION;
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
    if (!save || save->Get(WAS_REVIEW, false)) return;
    ButtonController::IsButtonActive = false;
    engine::Links::Current().Open(storePageAddress);
    save->Set(WAS_REVIEW, true);
    engine::Runtime::Current().messages().Line()
        << "WAS_REVIEW " << (save->Get(WAS_REVIEW, false) ? "true" : "false") << "\n";
}

void ThanksUIController::OnPostReviewButton() {
    ButtonController::IsButtonActive = true;
}

void ThanksUIController::OnTitleButton() {
    ButtonController::IsButtonActive = false;
    if (TransitionManager* transition = TransitionManager::I()) {
        transition->PreLoad(SceneName::Title, false);
    }
}

void ThanksUIController::OnPostTitleButton() {
    sequence = engine::Sequence::Create();
    if (engine::RectTransform* upper = upperContent.Get()) {
        sequence.Insert(0, engine::UiTweens::AnchorYTo(*upper, UPPER_HIDDEN_Y, EXIT_DURATION));
    }
    if (engine::RectTransform* lower = lowerContent.Get()) {
        sequence.Insert(0, engine::UiTweens::AnchorYTo(*lower, LOWER_HIDDEN_Y, EXIT_DURATION));
    }
    sequence.AppendInterval(0)
        .OnComplete([] {
            if (TransitionManager* transition = TransitionManager::I()) {
                transition->AllowTransition();
            }
        })
        .SetTarget(*this);
}

}  // namespace lockstep
