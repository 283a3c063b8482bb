#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace lockstep {

/// Keeps the stage list a scene was built with for as long as the scene's objects last.
class StageListHolder : public engine::Component {
  public:
    std::shared_ptr<const StageListData> stages;
};

}  // namespace lockstep
