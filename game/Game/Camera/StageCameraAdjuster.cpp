/*
 * Works out where the rig must stand and how large the view must be for a stage, and has
 * CameraController carry it out. AdjustForStage stores the extent, centre and scene, and Frame
 * applies them, both then and on resuming. The stored scene doubles as a switch: while it is null
 * or no longer active, a window resize leaves the camera alone.
 */
#include "game/Game/Camera/StageCameraAdjuster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/Screen.h"
#include "game/Game/Camera/CameraController.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

void StageCameraAdjuster::Awake() {
    controller = GetComponent<CameraController>();
    engine::Handle<engine::Camera> camera =
        gameObject().GetComponentInChildren<engine::Camera>(true);
    GameStateHandler::OnInitializeEvent()
        .Subscribe([camera](const StageData& data) {
            if (engine::Camera* c = camera.Get()) {
                engine::RenderTweens::BackgroundColorTo(*c, data.BackgroundColor,
                                                        BACK_COLOR_FADE_DURATION);
            }
        })
        .AddTo(*this);
    // A pause hands the camera back to its default framing, and resuming takes it back.
    GameStateHandler::OnPauseEvent()
        .Subscribe([this] {
            // Kept aside before the field is cleared: the null field stops resizes from refitting
            // during the pause, and the copy tells the resume what to frame.
            engine::Handle<engine::Scene> paused = framedScene;
            framedScene = nullptr;
            resumeWatch = GameStateHandler::OnWaitingEvent().First().Subscribe([this, paused] {
                if (!paused ||
                    paused.Get() != engine::Runtime::Current().scenes().GetActiveScene()) {
                    return;
                }
                framedScene = paused;
                Frame();
            });
        })
        .AddTo(*this);
    engine::Screen::OnSizeChanged()
        .Subscribe([this] {
            engine::Scene* active = engine::Runtime::Current().scenes().GetActiveScene();
            if (!framedScene || framedScene.Get() != active) return;
            // Only the size depends on the aspect, so the rig stays put; a length of 0 makes the
            // zoom keep up with the window.
            if (CameraController* c = controller.Get()) c->SetCameraSize(FitSize(), 0);
        })
        .AddTo(*this);
}

void StageCameraAdjuster::AdjustForStage(const std::vector<glm::vec3>& positions) {
    float uMin = std::numeric_limits<float>::max();
    // The lowest float is -max(); min() would be the smallest positive value and miss negative
    // coordinates.
    float uMax = -std::numeric_limits<float>::max();
    float vMin = uMin;
    float vMax = uMax;
    for (const glm::vec3& p : positions) {
        const float u = p.x + p.z;
        const float v = p.z - p.x;
        uMin = std::min(uMin, u);
        uMax = std::max(uMax, u);
        vMin = std::min(vMin, v);
        vMax = std::max(vMax, v);
    }
    // v runs along the camera's horizontal heading, where the slanted view shortens distances, so
    // it counts half. Tiles at (0, 0, 0) and (4, 0, 2) give u from 0 to 6 and v from -2 to 0, so
    // the extent is max(6, 1) = 6.
    framedExtent = std::max(std::abs(uMax - uMin), 0.5f * std::abs(vMax - vMin));
    framedScene = engine::Runtime::Current().scenes().GetActiveScene();
    // The camera looks along (−1, −1, 1) through the rig, so any point on that line frames
    // the same; this one keeps x and z equal.
    const float uMid = (uMax + uMin) / 4;
    // For those two tiles this gives (1.5, -0.5, 1.5), on the same view line as their midpoint (2,
    // 0, 1).
    framedCentre = {uMid, (vMax + vMin) / 4, uMid};
    Frame();
}

void StageCameraAdjuster::Frame() {
    CameraController* c = controller.Get();
    if (!c) return;
    c->MoveCamera(framedCentre, -1);
    c->SetCameraSize(FitSize(), -1);
}

float StageCameraAdjuster::FitSize() const {
    return framedExtent * static_cast<float>(engine::Screen::height()) /
           static_cast<float>(engine::Screen::width()) * FIT_SCALE;
}

}  // namespace lockstep
