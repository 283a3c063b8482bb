/*
 * Drives the opacity and colour of one image from the game's state events and turns a tap into the
 * start of play. Initializing picks a readable colour and hides the image, waiting starts an
 * endless pulse, and pausing fades it out. All the fades share fadeTweener, so each handler stops
 * the old one before it touches the alpha.
 */
#include "game/Game/UI/TapToStart.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Timer/GameTimer.h"
#include "game/Utilities/ColorExtensions.h"

namespace lockstep {

namespace {

// Relative luminance of an sRGB colour, as contrast ratios are reckoned.
float Luminance(engine::Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(float a, float b) {
    // The order of the arguments does not matter; black and white give 1.05 / 0.05 = 21, equal
    // colours give 1.
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

}  // namespace

engine::Color TapToStart::PromptColor(engine::Color background) {
    const float back = Luminance(background);
    const engine::Color white{1, 1, 1, 1};
    // A tie goes to the ink. Mid grey (0.5) has a luminance of about 0.21, giving roughly 3.5
    // against the ink and 4.0 against white, so white is chosen.
    return Contrast(back, Luminance(DARK_INK)) >= Contrast(back, 1.0f) ? DARK_INK : white;
}

void TapToStart::Awake() {
    image = GetComponent<engine::Image>();
    GameStateHandler::OnInitializeEvent()
        .Subscribe([this](const StageData& data) {
            StopFade();
            // Both prompt colours have alpha 1, so the image must be hidden after the colour is
            // set, not before.
            if (image) image->SetColor(PromptColor(data.BackgroundColor));
            SetAlpha(0);
        })
        .AddTo(*this);
    GameStateHandler::OnWaitingEvent()
        .Subscribe([this] {
            StopFade();
            if (!image) return;
            fadeTweener = engine::UiTweens::FadeTo(*image, 1.0f, FADE_DURATION)
                              .SetLoops(-1, engine::LoopType::Yoyo);
        })
        .AddTo(*this);
    GameStateHandler::OnPauseEvent()
        .Subscribe([this] {
            StopFade();
            if (image) fadeTweener = engine::UiTweens::FadeTo(*image, 0.0f, 0.2);
        })
        .AddTo(*this);
    InputListener::OnTapEvent()
        .Where([] { return GameStateHandler::Current() == GameState::Waiting; })
        .Subscribe([this] {
            StopFade();
            SetAlpha(0);
            // First ends this subscription after one tick, so later ticks do not call OnPlay
            // through it again.
            GameTimer::Timing()
                .First()
                .Subscribe([this] {
                    GameStateHandler::OnPlay();
                    // A waiting or pause event between the tap and this tick may have started
                    // another fade.
                    StopFade();
                    SetAlpha(0);
                })
                .AddTo(*this);
        })
        .AddTo(*this);
}

void TapToStart::StopFade() {
    // Also runs before any fade has been created, so killing an empty tween must stay harmless.
    fadeTweener.Kill();
}

void TapToStart::SetAlpha(float alpha) {
    if (image) ColorExtensions::SetAlpha(*image, alpha);
}

}  // namespace lockstep
