#pragma once

#include <string>

#include "engine/core/Template.h"

namespace lockstep {

/// The question a stage link asks: a veil over the screen and a panel in the front end's
/// look saying "Play the shared stages?", how many there are, and a play and a no button.
class StageLinkPromptTemplates {
  public:
    StageLinkPromptTemplates() = delete;

    /// Names players, tests and tools press.
    static constexpr const char* PLAY_BUTTON = "SharedStagesPlayButton";
    static constexpr const char* NO_BUTTON = "SharedStagesNoButton";
    /// The line that says how many stages the link carries.
    static constexpr const char* COUNT_LABEL = "StageCount";
    /// Over the house advertisement, under a refusal's notice.
    static constexpr int SORTING_ORDER = 150;

    /// "1 stage, from a link" and the like.
    static std::string CountText(int stages);
    /// The buttons answer through StageLinkPrompt::Answer.
    static engine::Template Prompt();
};

}  // namespace lockstep
