/*
 * Drives the camera rig through moves, zooms, tap bumps and game-over shakes, and reads the rig's
 * transform and the camera's size back between frames. Each test builds its own RigScene, triggers
 * motion through the controller, the stage adjuster or the static state and input handlers, then
 * steps a fixed number of frames. Durations are thus checked as frame counts: at 0.01 s a frame,
 * 0.21 s is 21 frames. The last test runs one script with and without reduced motion and compares
 * the outcomes.
 */
#include "game/Game/Camera/CameraController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/Common/Camera/CommonCamera.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "tests/game/Common/Settings/ReducedMotionSupport.h"
#include "tests/game/Game/Camera/CameraRigTestSupport.h"

using cameratest::ExpectVecNear;
using cameratest::RigScene;
using lockstep::CameraController;
using lockstep::CommonCamera;
using lockstep::GameStateHandler;
using lockstep::InputListener;
using lockstep::Lane;

TEST(CameraController, MovesAndZoomsOverTheirDefaultOrGivenLength) {
    struct Case {
        float duration;
        int frames;  // at 1/100 s
    };
    // A negative duration selects the default length, which the 100 frames pin to 1 s for both the
    // move and the zoom.
    for (const Case c : {Case{-1, 100}, Case{0.2f, 20}, Case{0.5f, 50}}) {
        SCOPED_TRACE(c.duration);
        RigScene scene(0.01);
        const glm::vec3 start = scene.rig().localPosition();
        const glm::vec3 target{4, 2, -1};
        scene.controller->MoveCamera(target, c.duration);
        scene.controller->SetCameraSize(3, c.duration);
        scene.Frames(c.frames / 2);
        // Halfway: the move on the default ease (out-quad) has gone three quarters, the zoom
        // (in-out-quad) half.
        ExpectVecNear(scene.rig().localPosition(), start + (target - start) * 0.75f);
        // The zoom starts at 7, so half of the way to 3 is 5. The move's three quarters come from
        // 1 - (1 - 0.5)² = 0.75.
        EXPECT_NEAR(scene.camera->orthographicSize(), 5.0f, 1e-4f);
        // For the default length this makes 50 + 49 = 99 frames, which leaves exactly the last one
        // to finish the zoom.
        scene.Frames(c.frames / 2 - 1);
        EXPECT_GT(scene.camera->orthographicSize(), 3.0f) << "one frame before the end";
        scene.Frames(1);
        ExpectVecNear(scene.rig().localPosition(), target);
        EXPECT_FLOAT_EQ(scene.camera->orthographicSize(), 3);
    }
}

TEST(CameraController, ATapBumpsTheRigOnlyDuringPlay) {
    struct Case {
        const char* state;
        void (*enter)();
        bool bumps;
    };
    const Case cases[] = {
        {"Waiting", [] { GameStateHandler::OnWaiting(); }, false},
        {"Play", [] { GameStateHandler::OnPlay(); }, true},
        {"Clear", [] { GameStateHandler::OnClear(); }, false},
        {"GameOver", [] { GameStateHandler::OnGameOver(Lane::First); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        RigScene scene(0.01);
        c.enter();
        scene.Frames(30);  // past a game over's shake
        const glm::vec3 start = scene.rig().position();
        InputListener::DebugTap();
        float highest = start.y;
        // The peak is tracked frame by frame because the rise takes a single frame and the rig is
        // back down by the 21st; looking only at the end would miss the bump. The sideways check
        // runs in the same loop, so a bump may not move x even briefly.
        for (int i = 0; i < 21; ++i) {
            scene.app.Step();
            highest = std::max(highest, scene.rig().position().y);
            EXPECT_FLOAT_EQ(scene.rig().position().x, start.x);
        }
        EXPECT_NEAR(highest - start.y, c.bumps ? 0.3f : 0.0f, 1e-5f) << "up 0.3 in one frame";
        EXPECT_NEAR(scene.rig().position().y, start.y, 1e-5f) << "back down after 0.21 s";
    }
}

TEST(CameraController, ATapDuringABumpStartsANewOneFromWhereTheOldStands) {
    RigScene scene(0.01);
    GameStateHandler::OnPlay();
    const float start = scene.rig().position().y;
    InputListener::DebugTap();
    scene.Frames(10);
    const float midway = scene.rig().position().y;
    // Guards the rest of the test: had the first bump already ended, starting from midway and
    // starting from the original height would look the same.
    ASSERT_GT(midway, start + 0.01f);
    InputListener::DebugTap();
    scene.Frames(1);
    EXPECT_NEAR(scene.rig().position().y, midway + 0.3f, 1e-5f) << "the old bump was killed";
    // One frame up and 20 down make a full bump of 21 frames. It returns to the height at which
    // the second tap came, so the rig settles at midway and not at the original start.
    scene.Frames(20);
    EXPECT_NEAR(scene.rig().position().y, midway, 1e-5f);
}

TEST(CameraController, AGameOverShakesOnlyXAndYAndEndsWhereItStarted) {
    struct Case {
        const char* name;
        int gameOvers;  // at one tick, as a failing piece and those judged after it raise
    };
    for (const Case c : {Case{"one lane", 1}, Case{"both lanes at one tick", 2}}) {
        SCOPED_TRACE(c.name);
        RigScene scene;  // 1/60 s frames: 0.2 s is 12 of them
        // A fixed seed makes the shake offsets repeatable, which matters because a frame counts as
        // shaken only if its offset differs from zero.
        engine::Random::InitState(7);
        GameStateHandler::OnPlay();
        // Moving the rig away from its usual place means a shake that ended at a fixed position
        // instead of its starting one would be noticed.
        scene.rig().SetLocalPosition({1, 2, 3});
        const glm::vec3 start = scene.rig().localPosition();
        for (int i = 0; i < c.gameOvers; ++i) {
            GameStateHandler::OnGameOver(i == 0 ? Lane::First : Lane::Second);
        }
        int shakenFrames = 0;
        for (int frame = 0; frame < 30; ++frame) {
            // The place is read before the step, so the first reading sees the offset set by
            // OnGameOver itself. Readings 0 to 11 are displaced, 12 in all, and from the 13th on
            // the rig is at rest.
            const glm::vec3 p = scene.rig().localPosition();
            EXPECT_FLOAT_EQ(p.z, start.z) << "the depth is never shaken";
            EXPECT_LE(std::abs(p.x - start.x), 0.3f + 1e-5f);
            EXPECT_LE(std::abs(p.y - start.y), 0.3f + 1e-5f);
            if (p != start) ++shakenFrames;
            scene.app.Step();
        }
        // The first offset comes in the frame of the game over; a second shake takes over.
        EXPECT_EQ(shakenFrames, 12);
        // In the second case the later shake begins while the rig is already displaced; it must
        // still end at the place from before the first one, or the camera would stay slightly off.
        EXPECT_EQ(scene.rig().localPosition(), start);
    }
}

TEST(CameraController, APauseReturnsToTheDefaultFramingIn0_2Seconds) {
    RigScene scene;
    // A stage framing still zooming (waiting comes 0.1 s before the fit ends), then a pause.
    scene.adjuster->AdjustForStage({{0, 0, 0}, {0, 0, 8}, {1, 0, 8}});
    // At 1/60 s this is 0.9 s of a fit that takes 1 s, so six frames of its zoom are still to come
    // when the pause arrives.
    scene.Frames(54);
    GameStateHandler::OnPause();
    scene.Frames(11);
    // The absolute difference is used so that the check holds whichever side of the default size
    // the zoom comes from. The twelfth frame, 0.2 s after the pause, completes the return.
    EXPECT_GT(std::abs(scene.camera->orthographicSize() - CommonCamera::DEFAULT_CAMERA_SIZE),
              1e-4f);
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize(), CommonCamera::DEFAULT_CAMERA_SIZE);
    ExpectVecNear(scene.rig().localPosition(), CommonCamera::GetCameraDefaultPos());
    // Runs well past the six frames the old fit had left, so a fit that was still alive would have
    // overwritten the default framing by now.
    scene.Frames(20);
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize(), CommonCamera::DEFAULT_CAMERA_SIZE)
        << "the fit's zoom does not come back";
    ExpectVecNear(scene.rig().localPosition(), CommonCamera::GetCameraDefaultPos());
}

// With reduced motion a tap neither bumps nor a game over shakes the rig, and moves and zooms
// cut to their end, while the shake still draws its random numbers so every later one is the
// same as with full motion.
TEST(CameraController, ReducedMotionHoldsTheRigStillAndCutsItsMoves) {
    struct Outcome {
        float bumpHeight;
        bool shaken;
        float nextRandom;
        glm::vec3 afterOneFrameOfMove;
    };
    const glm::vec3 target{4, 2, -1};
    // Plays the same sequence for both settings: a tap, a game over, one random draw, then a move
    // and a zoom of default length. The order matters, since the bump and the shake must be over
    // before the move starts.
    const auto run = [&](bool reduced) {
        RigScene scene(0.01);
        motiontest::UsePlayerSettings(scene.app.runtime(), reduced);
        scene.Frames(1);
        GameStateHandler::OnPlay();
        Outcome out{0, false, 0, {}};
        const glm::vec3 start = scene.rig().position();
        InputListener::DebugTap();
        for (int i = 0; i < 21; ++i) {
            scene.app.Step();
            out.bumpHeight = std::max(out.bumpHeight, scene.rig().position().y - start.y);
        }
        // Reseeding right before the shake gives both runs the same stream from here on. The
        // number drawn after the shake then matches only if both runs used up equally many.
        engine::Random::InitState(7);
        GameStateHandler::OnGameOver(Lane::First);
        for (int i = 0; i < 30; ++i) {
            out.shaken = out.shaken || scene.rig().position() != start;
            scene.app.Step();
        }
        out.nextRandom = engine::Random::Range(0.0f, 1.0f);
        scene.controller->MoveCamera(target, -1);
        scene.controller->SetCameraSize(3, -1);
        // One frame is 1% of the default length, so the full-motion move has covered about 2% of
        // its way (1 - 0.99² ≈ 0.02), while the reduced one must already be at the target.
        scene.Frames(1);
        out.afterOneFrameOfMove = scene.rig().localPosition();
        // One check serves both runs: the size must be exactly 3 with reduced motion and must not
        // be with full motion.
        EXPECT_EQ(scene.camera->orthographicSize() == 3.0f, reduced) << "zoom cut";
        return out;
    };
    const Outcome full = run(false);
    const Outcome still = run(true);
    EXPECT_NEAR(full.bumpHeight, CameraController::BUMP_HEIGHT, 1e-5f);
    EXPECT_TRUE(full.shaken);
    EXPECT_NE(full.afterOneFrameOfMove, target);
    EXPECT_EQ(still.bumpHeight, 0.0f);
    EXPECT_FALSE(still.shaken);
    ExpectVecNear(still.afterOneFrameOfMove, target);
    EXPECT_EQ(still.nextRandom, full.nextRandom) << "the shake's draws are made either way";
}
