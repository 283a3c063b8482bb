/*
 * Checks that a single camera rig serves the whole run. The first rig moves into the persistent
 * scene with its default framing, is then moved and resized, and must keep that framing while each
 * further scene load brings a rig of its own that has to be gone again.
 */
#include "game/Common/Camera/CommonCamera.h"

#include <vector>

#include "engine/core/Handle.h"
#include "tests/game/Game/Camera/CameraRigTestSupport.h"

using lockstep::CommonCamera;

namespace {

std::vector<engine::GameObject*> RigsEverywhere() {
    std::vector<engine::GameObject*> rigs;
    // The surviving rig and a newly loaded one live in different scenes, so all scenes are
    // searched. Only root objects are compared by name; a rig parented under another object would
    // not be counted.
    for (engine::Scene* scene : engine::Runtime::Current().scenes().searchOrder()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() == "CommonCamera") rigs.push_back(root);
        }
    }
    return rigs;
}

}  // namespace

TEST(CommonCamera, TheFirstRigSetsTheDefaultFramingAndOutlivesEveryLaterRig) {
    cameratest::RigScene scene;
    ASSERT_EQ(CommonCamera::Instance(), scene.rigObject->GetComponent<CommonCamera>());
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize(), CommonCamera::DEFAULT_CAMERA_SIZE);
    cameratest::ExpectVecNear(scene.rig().position(), {0, 0.64f, 0});
    EXPECT_EQ(&scene.rigObject->scene(), &scene.app.runtime().scenes().persistentScene());

    // Framed elsewhere, then a second scene arrives with its own rig, twice.
    scene.controller->MoveCamera({2, 3, 4}, 0.1f);
    scene.controller->SetCameraSize(3, 0);
    scene.Frames(10);
    // Remembers which object came first, so the check after each load can tell the original rig
    // from a replacement with the same name.
    const engine::Handle<engine::GameObject> first = scene.rigObject;
    for (int load = 0; load < 2; ++load) {
        scene.app.runtime().scenes().LoadSceneAsync(cameratest::RigScene::SCENE);
        scene.Frames(30);
        const std::vector<engine::GameObject*> rigs = RigsEverywhere();
        ASSERT_EQ(rigs.size(), 1u) << "load " << load;
        EXPECT_EQ(rigs[0], first.Get());
        EXPECT_EQ(engine::Camera::main(), scene.camera);
    }
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize(), 3) << "not reset by a later rig";
    cameratest::ExpectVecNear(scene.rig().position(), {2, 3, 4});
}
