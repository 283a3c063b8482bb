/*
 * Ties a button's visibility and its response to the game state. Awake leaves it invisible and
 * disabled; a waiting event fades it in and then enables it, and a play event takes both away. A
 * press is handled in two steps: OnPreBackButton starts the load and pauses, and OnPostBackButton
 * releases the scene change.
 */
#include "game/Game/UI/SelectBackButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Utilities/ColorExtensions.h"

namespace lockstep {

void SelectBackButton::Awake() {
    buttonController = GetComponent<ButtonController>();
    if (ButtonController* button = buttonController.Get()) button->SetEnabled(false);
    if (engine::Image* image = backButtonImage.Get()) ColorExtensions::SetAlpha(*image, 0);
    if (engine::Graphic* text = backTextImage.Get()) ColorExtensions::SetAlpha(*text, 0);
    GameStateHandler::OnWaitingEvent().Subscribe([this] { OnWaiting(); }).AddTo(*this);
    GameStateHandler::OnPlayEvent().Subscribe([this] { OnPlay(); }).AddTo(*this);
    clicked = false;
}

void SelectBackButton::OnWaiting() {
    sequence = engine::Sequence::Create();
    if (engine::Image* image = backButtonImage.Get()) {
        sequence.Insert(0, engine::UiTweens::FadeTo(*image, 1.0f, FADEIN_DURATION));
    }
    if (engine::Graphic* text = backTextImage.Get()) {
        sequence.Insert(0, engine::UiTweens::FadeTo(*text, 1.0f, FADEIN_DURATION));
    }
    // Both fades are inserted at 0 and run side by side, so the button is enabled after 0.2 s,
    // once it is fully visible.
    sequence
        .OnComplete([this] {
            if (ButtonController* button = buttonController.Get()) button->SetEnabled(true);
        })
        .SetTarget(*this);
}

void SelectBackButton::OnPlay() {
    // Settles a fade-in still running before anything else, so that its OnComplete cannot enable
    // the button after the next line has disabled it.
    sequence.Complete();
    if (ButtonController* button = buttonController.Get()) button->SetEnabled(false);
    if (engine::Image* image = backButtonImage.Get()) {
        engine::UiTweens::FadeTo(*image, 0.0f, FADEOUT_DURATION);
    }
    if (engine::Graphic* text = backTextImage.Get()) {
        engine::UiTweens::FadeTo(*text, 0.0f, FADEOUT_DURATION);
    }
}

void SelectBackButton::OnPreBackButton() {
    // The flag is tested besides the state, so a second release cannot start another load.
    if (GameStateHandler::Current() != GameState::Waiting || clicked) return;
    clicked = true;
    if (TransitionManager* transitions = TransitionManager::I()) {
        transitions->PreLoad(SceneName::Select, false);
    }
    GameStateHandler::OnPause();
}

void SelectBackButton::OnPostBackButton() {
    if (TransitionManager* transitions = TransitionManager::I()) transitions->AllowTransition();
}

}  // namespace lockstep
