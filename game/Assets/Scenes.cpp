#include "game/Assets/Scenes.h"

#include "engine/core/SceneManager.h"
#include "game/Assets/GameScene.h"

namespace lockstep {

void RegisterGameScenes(engine::SceneManager& scenes, const StageListData& stages) {
    scenes.Register(GameScene::NAME,
                    [&stages](engine::Scene& scene) { GameScene::Build(scene, stages); });
}

}  // namespace lockstep
