/*
 * Checks how the stage adjuster frames a set of tiles: where it puts the rig, how far it zooms for
 * the screen's shape, and how it fades the background. Tiles are measured along the two diagonals
 * u = x + z and v = z - x, and the middle of that box must land in the middle of the screen. Fits
 * and fades last 1 s, or 60 frames of the default scene, whereas a resize must show its result
 * before another frame has run.
 */
#include "game/Game/Camera/StageCameraAdjuster.h"

#include <vector>

#include "game/Common/Camera/CommonCamera.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "tests/game/Game/Camera/CameraRigTestSupport.h"

using cameratest::ExpectVecNear;
using cameratest::RigScene;
using lockstep::GameStateHandler;

namespace {

// Two lanes of three tiles, one apart: u runs 0…3, v −1…2.
const std::vector<glm::vec3> WORKED_EXAMPLE{{0, 0, 0}, {0, 0, 1}, {0, 0, 2},
                                            {1, 0, 0}, {1, 0, 1}, {1, 0, 2}};

// Every position on screen, and the centre of the tiles' u/v box in the middle of it.
void ExpectFramed(const engine::Camera& camera, const std::vector<glm::vec3>& tiles) {
    // The limits start far outside any tile used here, so the first tile replaces all four.
    float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
    for (const glm::vec3& p : tiles) {
        const glm::vec3 at = camera.WorldToViewportPoint(p);
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, 1);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, 1);
        // A point no further away than the near plane would be cut off even with its x and y on
        // screen.
        EXPECT_GT(at.z, camera.nearClipPlane());
        uMin = std::min(uMin, p.x + p.z), uMax = std::max(uMax, p.x + p.z);
        vMin = std::min(vMin, p.z - p.x), vMax = std::max(vMax, p.z - p.x);
    }
    const float u = (uMin + uMax) / 2, v = (vMin + vMax) / 2;
    // Turns u and v back into ground coordinates: x = (u - v) / 2 and z = (u + v) / 2. For the
    // worked example u is 1.5 and v is 0.5, which gives the point (0.5, 0, 1).
    const glm::vec3 centre = camera.WorldToViewportPoint({(u - v) / 2, 0, (u + v) / 2});
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
}

}  // namespace

TEST(StageCameraAdjuster, CentresTheTilesAndZoomsToTheirExtentForTheScreen) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> tiles;
        int width, height;
        glm::vec3 target;
        float size;
    };
    std::vector<glm::vec3> raised = WORKED_EXAMPLE;
    // Heights run from -0.5 to 0.5 in steps of 0.2, and the expected target and size stay those of
    // the flat tiles.
    for (size_t i = 0; i < raised.size(); ++i) raised[i].y = static_cast<float>(i) * 0.2f - 0.5f;
    // The targets are (u/2, v/2, u/2) of the box centre: 1.5 and 0.5 give 0.75, 0.25, 0.75. The
    // sizes are 0.6 times the larger of the u spread and half the v spread, times height over
    // width: 0.6 × 3 × 2 = 3.6, on the landscape screen 0.6 × 3 × 0.5 = 0.9, and sized by v 0.6 ×
    // 2.5 × 2 = 3.0.
    const Case cases[] = {
        {"worked example, twice as high as wide",
         WORKED_EXAMPLE,
         500,
         1000,
         {0.75f, 0.25f, 0.75f},
         3.6f},
        {"the same on a landscape screen", WORKED_EXAMPLE, 1000, 500, {0.75f, 0.25f, 0.75f}, 0.9f},
        {"heights play no part", raised, 500, 1000, {0.75f, 0.25f, 0.75f}, 3.6f},
        // u spans 2, v spans 5: the v spread, halved, sizes it.
        {"sized by v",
         {{0, 0, 0},
          {0, 0, 1},
          {-1, 0, 1},
          {-1, 0, 2},
          {-2, 0, 2},
          {1, 0, 0},
          {1, 0, 1},
          {0, 0, 1},
          {0, 0, 2},
          {-1, 0, 2}},
         500,
         1000,
         {0.5f, 0.75f, 0.5f},
         3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigScene scene;
        scene.SetScreen(c.width, c.height);
        scene.adjuster->AdjustForStage(c.tiles);
        scene.Frames(30);
        EXPECT_LT(scene.camera->orthographicSize(), lockstep::CommonCamera::DEFAULT_CAMERA_SIZE);
        EXPECT_GT(scene.camera->orthographicSize(), c.size) << "still zooming after 0.5 s";
        scene.Frames(30);
        ExpectVecNear(scene.rig().localPosition(), c.target);
        EXPECT_NEAR(scene.camera->orthographicSize(), c.size, 1e-5f);
        // Only the portrait rows are also checked tile by tile; the landscape row is held to its
        // target and size alone.
        if (c.height > c.width) ExpectFramed(*scene.camera, c.tiles);
    }
}

TEST(StageCameraAdjuster, FadesTheBackgroundToTheStagesColourOverOneSecond) {
    RigScene scene;
    const engine::Color before = scene.camera->backgroundColor();
    lockstep::StageData data;
    data.BackgroundColor = {0.9f, 0.8f, 0.1f, 1};
    GameStateHandler::OnLoad(0);
    // The adjuster is not called directly here: the stage's data reaches it through the state
    // handler.
    GameStateHandler::OnInitialize(data);
    scene.Frames(30);
    EXPECT_NE(scene.camera->backgroundColor(), before);
    EXPECT_NE(scene.camera->backgroundColor(), data.BackgroundColor);
    scene.Frames(30);
    EXPECT_EQ(scene.camera->backgroundColor(), data.BackgroundColor);
}

TEST(StageCameraAdjuster, AResizeFramesTheStageAgainForTheNewAspectAtOnce) {
    RigScene scene;
    scene.SetScreen(500, 1000);
    scene.adjuster->AdjustForStage(WORKED_EXAMPLE);
    scene.Frames(30);
    // Mid-zoom: the new aspect's size at once, and the old zoom does not pull it back.
    scene.SetScreen(1000, 500);
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize(), 0.9f);
    // The interrupted zoom had 30 frames left, so 40 are enough for it to show if it were still
    // running.
    scene.Frames(40);
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize(), 0.9f);
    ExpectVecNear(scene.rig().localPosition(), {0.75f, 0.25f, 0.75f});
    // Other pixel counts but the same shape as the first screen, so the size returns to 3.6: only
    // the ratio matters.
    scene.SetScreen(600, 1200);
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize(), 3.6f);
    ExpectFramed(*scene.camera, WORKED_EXAMPLE);

    // After a pause the camera belongs to the default framing; a resize leaves it there.
    GameStateHandler::OnPause();
    // The return to the default framing takes 12 frames, so it is complete before the resize;
    // fitting the stage again would bring the size back to 3.6.
    scene.Frames(20);
    scene.SetScreen(500, 1000);
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize(), lockstep::CommonCamera::DEFAULT_CAMERA_SIZE);
}
