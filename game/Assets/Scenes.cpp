#include "game/Assets/Scenes.h"

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/HouseAdScene.h"
#include "game/Assets/SelectScene.h"
#include "game/Assets/ThanksScene.h"
#include "game/Assets/TitleScene.h"
#include "game/Common/StageLists/StageListHolder.h"
#include "game/Common/StageLists/StageLists.h"

namespace lockstep {

namespace {

using ListSource = std::function<std::shared_ptr<const StageListData>()>;

// A scene that plays from a stage list holds the one it was built with, so a switch of lists
// while it is up (or leaving) frees nothing it still points at.
template <class Build>
engine::SceneManager::Builder WithList(ListSource source, Build build) {
    return [source = std::move(source), build](engine::Scene& scene) {
        std::shared_ptr<const StageListData> stages = source();
        const StageListData& list = *stages;
        scene.CreateObject("StageList").AddComponent<StageListHolder>().stages = std::move(stages);
        build(scene, list);
    };
}

void Register(engine::SceneManager& scenes, const ListSource& source) {
    scenes.Register(GameScene::NAME, WithList(source, GameScene::Build));
    scenes.Register(SelectScene::NAME, WithList(source, SelectScene::Build));
    scenes.Register(ThanksScene::NAME, ThanksScene::Build);
    scenes.Register(HouseAdScene::NAME, HouseAdScene::Build);
    scenes.Register(TitleScene::NAME, TitleScene::Build);
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    Register(scenes,
             [] { return engine::Runtime::Current().Service<StageLists>().playing().stages; });
}

void RegisterGameScenes(engine::SceneManager& scenes, const StageListData& stages) {
    // Not owned: the caller keeps it.
    const std::shared_ptr<const StageListData> fixed(std::shared_ptr<void>(), &stages);
    Register(scenes, [fixed] { return fixed; });
}

}  // namespace lockstep
