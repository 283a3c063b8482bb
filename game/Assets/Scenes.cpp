#include "game/Assets/Scenes.h"

#include "engine/core/SceneManager.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace lockstep {

void RegisterGameScenes(engine::SceneManager& scenes, const StageListData& stages) {
    // The game scene is registered here once its pieces exist.
    (void)scenes;
    (void)stages;
}

}  // namespace lockstep
