/*
 * Runs a button from press to scene change: the press grows it, and the release closes the shared
 * lock, calls preEvent and plays one timed sequence that ends in postEvent. The lock is static, so
 * a release on one button blocks the others until some button is enabled again. Nothing here
 * reopens it after postEvent.
 */
#include "game/Common/UI/ButtonController.h"

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Settings/PlayerSettings.h"

namespace lockstep {

void ButtonController::OnEnable() {
    buttonRect = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* back = unmaskBack.Get()) {
        // Only x is emptied, so the plate keeps its height and can sweep in sideways.
        back->transform().SetLocalScale({0, 1, 1});
    }
    IsButtonActive = true;
}

void ButtonController::OnPointerDown() {
    if (!IsButtonActive) return;
    engine::RectTransform* rect = buttonRect.Get();
    if (rect && !PlayerSettings::ReducedMotionOn()) {
        rect->transform().SetLocalScale(glm::vec3(BUTTON_SCALE_MAX));
    }
    if (playSE) PlaySE("buttonDown", 1.0f);
}

void ButtonController::OnPointerUp() {
    if (!IsButtonActive) return;
    // Closed before preEvent runs, so a release made from inside that callback is refused.
    IsButtonActive = false;
    if (preEvent) preEvent();
    engine::Sequence sequence = engine::Sequence::Create();
    if (engine::Graphic* text = normalTextImage.Get()) {
        sequence.Insert(0, engine::UiTweens::FadeTo(*text, 0.0f, TEXT_FADE_DURATION));
    }
    if (engine::RectTransform* back = unmaskBack.Get()) FillIn(sequence, *back);
    // At fixed times, so a button without a label or a back plate keeps the same rhythm.
    sequence.InsertCallback(BUTTON_FILLIN_DURATION, [this] {
        if (playSE) PlaySE("buttonUp", 0.4f);
    });
    // Appended after the last entry: the fill-in and the sound callback both stand at 0.2 s, so
    // the end comes at 0.34 s.
    sequence.AppendInterval(POST_OFFSET)
        .OnComplete([this] {
            if (postEvent) postEvent();
        })
        .SetTarget(*this);
}

// Both branches last BUTTON_FILLIN_DURATION, so reduced motion doesn't change when postEvent
// comes.
void ButtonController::FillIn(engine::Sequence& sequence, engine::RectTransform& back) {
    if (!PlayerSettings::ReducedMotionOn()) {
        sequence.Insert(0, engine::Tweens::ScaleXTo(back.transform(), 1.0f, BUTTON_FILLIN_DURATION)
                               .SetEase(engine::Ease::OutBack));
        return;
    }
    // Still: the plate and what it carries fade in over the same time.
    back.transform().SetLocalScale({1, 1, 1});
    for (engine::Graphic* graphic : back.gameObject().GetComponentsInChildren<engine::Graphic>()) {
        engine::Color shown = graphic->color();
        // Read before the colour is made transparent, since it is the fade's target: a graphic at
        // 0.5 returns to 0.5, not to full opacity.
        const float alpha = shown.a;
        shown.a = 0;
        graphic->SetColor(shown);
        sequence.Insert(0, engine::UiTweens::FadeTo(*graphic, alpha, BUTTON_FILLIN_DURATION));
    }
}

void ButtonController::PlaySE(const char* name, float volume) {
    if (AudioManager* audio = AudioManager::I()) audio->SEPlay(name, volume, SE_PRIORITY);
}

}  // namespace lockstep
