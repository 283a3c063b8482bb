#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace lockstep {

/// Asks whether to play the stages a link to the page carries: "Play the shared stages?" with
/// a play and a no button over whatever scene is up. Play makes them the custom list, through
/// the same entry point as a dropped file (StageListDrop::Open); no leaves the list playing as
/// it was, and so does the back action. A link that holds no stage file the loader takes is refused
/// as a dropped file is, without asking. The first instance is kept across scene loads; later
/// copies remove themselves.
class StageLinkPrompt : public engine::Component {
  public:
    /// Setting: the prompt, a canvas with the buttons StageLinkPromptTemplates names.
    engine::Template promptTemplate;

    /// Called by the page with its address's fragment ('#' included), before the first scene
    /// or at any time after. A stage link is read and checked with the loader's rules now and
    /// asked about (or refused) once a prompt is up. False, and nothing done, for any other
    /// fragment.
    static bool Offer(std::string_view fragment);
    /// The prompt's answer: true plays the link's stages, false keeps the list playing. Does
    /// nothing when no prompt asks.
    static void Answer(bool play);

    /// The prompt shown, or null.
    engine::GameObject* shown() const { return window.Get(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    /// Shows what is pending: the prompt for a stage file, the refusal for anything else.
    void TakePending();

    engine::Handle<engine::GameObject> window;
    /// The file the prompt asks about.
    std::string stageFile;
};

}  // namespace lockstep
