#include "game/Assets/Scenes.h"

#include "engine/core/SceneManager.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/HouseAdScene.h"
#include "game/Assets/SelectScene.h"
#include "game/Assets/ThanksScene.h"
#include "game/Assets/TitleScene.h"

namespace lockstep {

void RegisterGameScenes(engine::SceneManager& scenes, const StageListData& stages) {
    scenes.Register(GameScene::NAME,
                    [&stages](engine::Scene& scene) { GameScene::Build(scene, stages); });
    scenes.Register(SelectScene::NAME,
                    [&stages](engine::Scene& scene) { SelectScene::Build(scene, stages); });
    scenes.Register(ThanksScene::NAME, ThanksScene::Build);
    scenes.Register(HouseAdScene::NAME, HouseAdScene::Build);
    scenes.Register(TitleScene::NAME, TitleScene::Build);
}

}  // namespace lockstep
