#pragma once

#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/RuntimeService.h"

namespace lockstep {

class StageLinkPrompt;

/// The stage link the page was opened with, held until the game can ask about it, and the
/// prompt that asks.
class StageLinkOffer : public engine::RuntimeService {
  public:
    /// What a link held: a stage file the loader takes, or why it holds none.
    struct Offer {
        std::string stageFile;
        int stageCount = 0;
        /// Empty for a stage file; else the one line to show.
        std::string refusal;
    };

    /// Set by StageLinkPrompt::Offer, taken when a prompt is up to ask.
    std::optional<Offer> pending;
    /// The prompt kept across scene loads, once it is awake.
    engine::Handle<StageLinkPrompt> prompt;
};

}  // namespace lockstep
