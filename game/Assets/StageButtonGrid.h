#pragma once

#include "engine/core/Component.h"

namespace lockstep {

class StageListData;

/// The minimal stage select's buttons: at its first frame, one button per unlocked stage
/// (0 up to UNLOCKED_STAGE, within the stage list), named by stage number from 1. A click
/// stores the stage to play and changes to the game scene.
class StageButtonGrid : public engine::Component {
  public:
    /// A stage's button is this prefix followed by the stage number (stage id + 1).
    static constexpr const char* BUTTON_PREFIX = "StageButton";
    static constexpr int COLUMNS = 6;
    static constexpr float BUTTON_SIZE = 150.0f;
    static constexpr float BUTTON_SPACING = 20.0f;

    /// Setting: the stage list, which bounds the buttons.
    const StageListData* stageListData = nullptr;

    /// Sets and saves STAGE_ID, then goes to the game scene; once: later clicks are ignored.
    void OnStageButton(int stageId);

  protected:
    void Start() override;

  private:
    bool isLeaving = false;
};

}  // namespace lockstep
