#include "game/Assets/Scenes.h"

#include "engine/core/SceneManager.h"

namespace lockstep {

void RegisterGameScenes(engine::SceneManager& scenes) {
    // The game scene is registered here once its pieces exist.
    (void)scenes;
}

}  // namespace lockstep
