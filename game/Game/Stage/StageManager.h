#pragma once

#include "engine/core/Component.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace lockstep {

/// Turns a stage id into a running stage: before its first frame it loads the saved stage
/// (stage 0 when there is no save store, or when the saved id names no stage: then stage 0 is
/// also what is saved), it answers every load with the stage's data, and on a clear of the
/// stage it last built it raises the highest unlocked stage in the save store.
class StageManager : public engine::Component {
  public:
    /// Setting: the stages in play order; the same list the clear screen and stage select
    /// use. Must outlive the component. Without it, or for an id outside it, a load builds
    /// nothing and the state stays Loading.
    const StageListData* stageListData = nullptr;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnLoad(int stageId);
    void OnClear();

    int playingStageId = -1;  // the stage last built; -1 before the first
};

}  // namespace lockstep
