#include "game/Assets/SelectScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/Assets/CommonObjects.h"
#include "game/Assets/MenuCanvas.h"
#include "game/Assets/StageButtonGrid.h"
#include "game/Common/Audio/FrontEndMusic.h"

namespace lockstep {

namespace {

constexpr float GRID_TOP = 0.82f;  // fraction of the screen's height, below the heading

}  // namespace

void SelectScene::Build(engine::Scene& scene, const StageListData& stages) {
    CommonObjects::BuildServices(scene);
    CommonObjects::BuildCameraRig(scene);
    scene.CreateObject("Music").AddComponent<FrontEndMusic>();
    engine::GameObject& canvas = MenuCanvas::Build(scene, "Select a stage");
    engine::GameObject& grid = canvas.AddChild("StageButtons");
    MenuCanvas::Stretch(grid).SetAnchorMax({1, GRID_TOP});
    grid.AddComponent<StageButtonGrid>().stageListData = &stages;
}

}  // namespace lockstep
