/*
 * Fills a scene with the shared services, then the camera rig, then a single preview object,
 * services first because components waking later need them.
 */
#include "game/Assets/HouseAdScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Assets/CommonObjects.h"
#include "game/Common/Ad/HouseAdPreview.h"

namespace lockstep {

void HouseAdScene::Build(engine::Scene& scene) {
    CommonObjects::BuildServices(scene);
    CommonObjects::BuildCameraRig(scene);
    scene.CreateObject("HouseAdPreview").AddComponent<HouseAdPreview>();
}

}  // namespace lockstep
