/*
 * Opens and closes the title's info window and follows its links, with one shared click sound. The
 * window and the play button change in opposite directions: one is on while the other is off.
 */
#include "game/Title/UI/InfoController.h"

#include "engine/platform/Links.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/UI/ButtonController.h"

namespace lockstep {

void InfoController::Awake() {
    if (engine::GameObject* window = infoWindow.Get()) window->SetActive(false);
}

void InfoController::OpenInfo() {
    // Each handle is checked by itself, so a missing play button does not keep the window from
    // opening.
    if (ButtonController* button = playButton.Get()) button->SetEnabled(false);
    if (engine::GameObject* window = infoWindow.Get()) window->SetActive(true);
    PlaySE();
}

void InfoController::CloseInfo() {
    if (ButtonController* button = playButton.Get()) button->SetEnabled(true);
    if (engine::GameObject* window = infoWindow.Get()) window->SetActive(false);
    PlaySE();
}

void InfoController::LinkPolicy() {
    // Opening a link leaves the window and the play button as they are.
    engine::Links::Current().Open(policyURL);
    PlaySE();
}

void InfoController::LinkStore() {
    engine::Links::Current().Open(storeURL);
    PlaySE();
}

void InfoController::PlaySE() {
    if (AudioManager* audio = AudioManager::I())
        audio->SEPlay("infoButton", SE_VOLUME, SE_PRIORITY);
}

}  // namespace lockstep
