#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lockstep {

class StageButtonController;
class StageButtonGenerator;

/// The stage select: builds the buttons at its start, takes the one stage choice (or the way
/// back to the title) and refuses every later one. Sits on an ancestor of the buttons.
class SelectSceneManager : public engine::Component {
  public:
    /// Seconds the buttons take to scale in; "jump" sounds when they are in.
    static constexpr double SCALE_IN_DURATION = 0.2;
    static constexpr int SE_PRIORITY = 128;

    /// Setting, from the scene; on the same object, so the list it lends lives as long.
    engine::Handle<StageButtonGenerator> generator;

    /// Called by the clicked button: stores the stage to play and shrinks every other button;
    /// once per scene.
    void OnClickStageButton(int id);
    /// The back button's release: once per scene, and only while no stage has been chosen,
    /// starts loading the title.
    void OnPreTitleBack();
    /// The end of the back button's animation: lets the title replace the select scene. The
    /// shipped list button ends with it too, letting the new select in.
    void OnPostTitleBack();
    /// The shipped list button's release: once per scene, and only while no stage has been
    /// chosen, plays the shipped list from now on and starts loading its stage select.
    void OnPreShippedList();

    /// A stage has been chosen or the way back taken.
    bool isClicked() const { return clicked; }

  protected:
    /// Builds the buttons (again) and plays "jump" when they have scaled in.
    void Start() override;

  private:
    // The generator's own list, rebuilt with it.
    const std::vector<engine::Handle<StageButtonController>>* stageButtons = nullptr;
    bool clicked = false;
};

}  // namespace lockstep
