/*
 * Gives the camera tests a small scene holding the camera rig, with direct pointers to the parts
 * they drive and read. The constructor registers and loads the scene, looks up the rig and its
 * components, and steps one frame, so a test begins with a started rig. After that, time moves
 * only when a test steps the app, by the fixed frame length given at construction.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/Assets/CommonObjects.h"
#include "game/Game/Camera/CameraController.h"
#include "game/Game/Camera/StageCameraAdjuster.h"

namespace cameratest {

inline void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

/// The shipped camera rig in a scene of its own, as every scene carries it, started by one
/// frame.
class RigScene {
  public:
    static constexpr const char* SCENE = "Rig";

    explicit RigScene(double dt = 1.0 / 60) : app(dt) {
        app.runtime().scenes().Register(
            SCENE, [](engine::Scene& scene) { lockstep::CommonObjects::BuildCameraRig(scene); });
        app.runtime().scenes().LoadScene(SCENE);
        // The lookups come before the first frame and rely on BuildCameraRig giving the rig this
        // name.
        rigObject = engine::GameObject::Find("CommonCamera");
        controller = rigObject->GetComponent<lockstep::CameraController>();
        adjuster = rigObject->GetComponent<lockstep::StageCameraAdjuster>();
        // The search includes children, so moving the rig's transform carries the camera along,
        // while the zoom is read from the camera itself.
        camera = rigObject->GetComponentInChildren<engine::Camera>();
        app.Step();
    }

    engine::Transform& rig() const { return rigObject->transform(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    void SetScreen(int width, int height) {
        app.runtime().Service<engine::Screen>().SetSize(width, height);
    }

    engine::HeadlessApp app;
    // Borrowed pointers into the loaded scene, which lives within app; they must not be used once
    // that scene is unloaded.
    engine::GameObject* rigObject = nullptr;
    lockstep::CameraController* controller = nullptr;
    lockstep::StageCameraAdjuster* adjuster = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace cameratest
