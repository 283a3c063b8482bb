#include "game/Game/UI/TapToStart.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Timer/GameTimer.h"
#include "game/Utilities/ColorExtensions.h"

namespace lockstep {

void TapToStart::Awake() {
    image = GetComponent<engine::Image>();
    GameStateHandler::OnInitializeEvent()
        .Subscribe([this] {
            StopFade();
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
            GameTimer::Timing()
                .First()
                .Subscribe([this] {
                    GameStateHandler::OnPlay();
                    StopFade();
                    SetAlpha(0);
                })
                .AddTo(*this);
        })
        .AddTo(*this);
}

void TapToStart::StopFade() {
    fadeTweener.Kill();
}

void TapToStart::SetAlpha(float alpha) {
    if (image) ColorExtensions::SetAlpha(*image, alpha);
}

}  // namespace lockstep
