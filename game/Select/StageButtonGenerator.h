#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace engine {
class Transform;
}

namespace lockstep {

class StageButtonController;
class StageListData;

/// Builds the stage select's buttons, one per stage of the list, under the grid: numbered
/// from 1, unlocked up to the saved UNLOCKED_STAGE.
class StageButtonGenerator : public engine::Component {
  public:
    /// A button is named this followed by its stage number (Id + 1): what players' scripts
    /// and tests press.
    static constexpr const char* BUTTON_PREFIX = "StageButton";

    /// Settings, from the scene: the node the buttons go under, the stage list (which must
    /// outlive the scene) and the button template, which carries a StageButtonController and
    /// a NumberImageShower on itself or below.
    engine::Handle<engine::Transform> stageButtonParent;
    const StageListData* stageListData = nullptr;
    engine::Template stageButtonTemplate;

    /// The buttons of the last build; the entry at index i has Id i.
    std::vector<engine::Handle<StageButtonController>> stageButtons;

    /// Replaces every child of the parent with a fresh set of buttons and returns the list.
    std::vector<engine::Handle<StageButtonController>>& GenerateStageButtons();

  protected:
    /// Builds the buttons once.
    void Start() override;
};

}  // namespace lockstep
