/*
 * Carries a stage link from the page's address to the player's answer. Offer reads and checks the
 * link and leaves the outcome in the StageLinkOffer service; TakePending moves it out and either
 * shows the question or reports the refusal; Answer closes the question and may open the file. The
 * service stands between them because a link can arrive before any prompt is awake.
 */
#include "game/Common/Link/StageLinkPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/BackAction.h"
#include "engine/ui/Text.h"
#include "game/Assets/StageLinkPromptTemplates.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Link/StageLink.h"
#include "game/Common/Link/StageLinkOffer.h"
#include "game/Common/StageLists/StageListDrop.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace lockstep {

namespace {

// As the stage select's buttons sound.
constexpr float SE_VOLUME = 0.3f;
constexpr int SE_PRIORITY = 128;

StageLinkOffer& Service() {
    return engine::Runtime::Current().Service<StageLinkOffer>();
}

}  // namespace

bool StageLinkPrompt::Offer(std::string_view fragment) {
    if (!StageLink::IsStageFragment(fragment)) return false;
    StageLinkOffer& offer = Service();
    StageLink::Result read = StageLink::Read(fragment);
    if (!read.ok()) {
        offer.pending = StageLinkOffer::Offer{{}, 0, read.error};
    } else {
        // Checked before asking: a player is never asked to play what cannot be played.
        const StageFileLoader::Result loaded =
            StageFileLoader::Parse(read.stageFile, StageLink::SOURCE_NAME);
        // A new offer replaces one still waiting, so only the latest link is asked about.
        offer.pending = loaded.ok() ? StageLinkOffer::Offer{std::move(read.stageFile),
                                                            loaded.stages.GetStageCount(),
                                                            {}}
                                    : StageLinkOffer::Offer{{}, 0, loaded.error};
    }
    // With no prompt registered yet the offer stays pending, and Start picks it up later.
    if (StageLinkPrompt* prompt = offer.prompt.Get()) prompt->TakePending();
    return true;
}

void StageLinkPrompt::Answer(bool play) {
    StageLinkPrompt* prompt = Service().prompt.Get();
    // An open window is what marks a question as unanswered, so a second press or a back action
    // with nothing shown ends here.
    if (!prompt || !prompt->window.Get()) return;
    engine::GameObject::Destroy(*prompt->window.Get());
    prompt->window = nullptr;
    // The handle is cleared and the file moved to a local before Open runs, so the prompt already
    // counts as closed by then.
    const std::string file = std::move(prompt->stageFile);
    prompt->stageFile.clear();
    if (AudioManager* audio = AudioManager::I()) audio->SEPlay("buttonUp", SE_VOLUME, SE_PRIORITY);
    if (play) StageListDrop::Open(StageLink::SOURCE_NAME, file);
}

void StageLinkPrompt::Awake() {
    StageLinkOffer& offer = Service();
    if (offer.prompt.Get()) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    offer.prompt = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // The back gesture on a question is "no", as players expect of any dialog.
    engine::BackAction::OnBack().Subscribe([] { Answer(false); }).AddTo(*this);
}

void StageLinkPrompt::Start() {
    TakePending();
}

void StageLinkPrompt::TakePending() {
    StageLinkOffer& offer = Service();
    if (!offer.pending) return;
    StageLinkOffer::Offer taken = std::move(*offer.pending);
    // Moving from the value leaves the optional engaged; without the reset the same link would be
    // taken again.
    offer.pending.reset();
    // A newer link takes the place of a question still on screen, even when the newer one is then
    // refused.
    if (engine::GameObject* old = window.Get()) engine::GameObject::Destroy(*old);
    window = nullptr;
    if (!taken.refusal.empty()) {
        StageListDrop::Refuse(taken.refusal);
        return;
    }
    stageFile = std::move(taken.stageFile);
    engine::GameObject& shownWindow = engine::GameObject::Instantiate(promptTemplate);
    // The window is an object of its own, so it needs this as well as the prompt to outlast a
    // scene load.
    engine::GameObject::DontDestroyOnLoad(shownWindow);
    for (engine::Text* text : shownWindow.GetComponentsInChildren<engine::Text>()) {
        if (text->gameObject().name() == StageLinkPromptTemplates::COUNT_LABEL) {
            text->SetText(StageLinkPromptTemplates::CountText(taken.stageCount));
        }
    }
    window = shownWindow;
}

}  // namespace lockstep
