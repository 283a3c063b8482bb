/*
 * Turns taps, game overs and pauses into motion of one camera rig, and offers moves and zooms to
 * other components. Awake finds the transform and camera and subscribes to the events, so it must
 * run before the other methods. Moves, bumps and shakes all write the rig's local position, while
 * zooms write only the camera's size. Moves, zooms and bumps each keep a handle to their running
 * animation, so a new one can end its predecessor.
 */
#include "game/Game/Camera/CameraController.h"

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Common/Camera/CommonCamera.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"

namespace lockstep {

namespace {

// −1 stands for the operation's own default length.
double LengthOr(float duration, float fallback) {
    // The comparison is exact, so just -1 picks the fallback: with a fallback of 1, -1 gives 1
    // while 0.2 and 0 pass through unchanged.
    return duration == -1.0f ? fallback : duration;
}

// With reduced motion the rig cuts to its place instead of gliding there.
double GlideLength(float duration, float fallback) {
    return PlayerSettings::ReducedMotionOn() ? 0.0 : LengthOr(duration, fallback);
}

}  // namespace

void CameraController::Awake() {
    trans = &transform();
    cam = gameObject().GetComponentInChildren<engine::Camera>(true);
    InputListener::OnTapEvent()
        .Where([] { return GameStateHandler::Current() == GameState::Play; })
        .Subscribe([this] { Bump(); })
        .AddTo(*this);
    GameStateHandler::OnGameOverEvent()
        .Subscribe([this](Lane) { Shake(GAME_OVER_SHAKE_DURATION, GAME_OVER_SHAKE_MAGNITUDE); })
        .AddTo(*this);
    GameStateHandler::OnPauseEvent()
        .Subscribe([this] {
            // Going through the same two methods as stage framing ends any framing tween still
            // running, which would otherwise pull the camera away from the default.
            SetCameraSize(CommonCamera::DEFAULT_CAMERA_SIZE, PAUSE_DURATION);
            MoveCamera(CommonCamera::GetCameraDefaultPos(), PAUSE_DURATION);
        })
        .AddTo(*this);
}

void CameraController::MoveCamera(glm::vec3 pos, float duration) {
    // Comes before the zero-length branch as well: a tween left running would overwrite the
    // position set there on its next step.
    moveTween.Kill();
    const double length = GlideLength(duration, MOVE_DURATION);
    if (length == 0) {
        trans->SetLocalPosition(pos);
        return;
    }
    moveTween = engine::Tweens::LocalMoveTo(*trans, pos, length);
}

void CameraController::SetCameraSize(float size, float duration) {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    sizeTween.Kill();
    const double length = GlideLength(duration, SIZE_DURATION);
    if (length == 0) {
        camera->SetOrthographicSize(size);
        return;
    }
    sizeTween =
        engine::RenderTweens::OrthoSizeTo(*camera, size, length).SetEase(engine::Ease::InOutQuad);
}

void CameraController::Shake(float duration, float magnitude) {
    // Two game overs at one tick start two shakes in one frame: the second must not take the
    // first one's offset for the place to come back to.
    if (engine::Runtime::Current().routines().IsRunning(shakeRoutine)) {
        StopRoutine(shakeRoutine);
    } else {
        shakeRest = trans->localPosition();
    }
    shakeRoutine = StartRoutine([this, duration, magnitude, elapsed = 0.0]() mutable {
        // Summed frame times can land a hair short of the duration, and the tolerance keeps that
        // from adding a frame. With 0.05 s frames and a duration of 0.2, offsets are drawn at 0,
        // 0.05, 0.1 and 0.15, and the fifth run restores the resting place.
        if (elapsed + engine::FrameClock::TOLERANCE >= duration) {
            trans->SetLocalPosition(shakeRest);
            return engine::Wait::Done();
        }
        // Drawn either way, so reduced motion leaves every later random number as it was.
        const float a = engine::Random::Range(-1.0f, 1.0f);
        const float b = engine::Random::Range(-1.0f, 1.0f);
        const float reach = PlayerSettings::ReducedMotionOn() ? 0.0f : magnitude;
        // Each offset starts from the resting place, not the current position, so offsets never
        // add up: with a reach of 0.3 and a at -0.5, x sits 0.15 below rest.
        trans->SetLocalPosition({shakeRest.x + a * reach, shakeRest.y + b * reach, shakeRest.z});
        elapsed += engine::Time::deltaTime();
        return engine::Wait::NextFrame();
    });
}

void CameraController::Bump() {
    sequence.Kill();
    if (PlayerSettings::ReducedMotionOn()) return;
    sequence = engine::Sequence::Create();
    sequence.Append(engine::Tweens::MoveYBy(*trans, BUMP_HEIGHT, BUMP_UP_DURATION))
        .Append(engine::Tweens::MoveYBy(*trans, -BUMP_HEIGHT, BUMP_DOWN_DURATION));
}

}  // namespace lockstep
