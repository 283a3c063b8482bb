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
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"

namespace lockstep {

namespace {

// −1 stands for the operation's own default length.
double LengthOr(float duration, float fallback) {
    return duration == -1.0f ? fallback : duration;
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
            SetCameraSize(CommonCamera::DEFAULT_CAMERA_SIZE, PAUSE_DURATION);
            MoveCamera(CommonCamera::GetCameraDefaultPos(), PAUSE_DURATION);
        })
        .AddTo(*this);
}

void CameraController::MoveCamera(glm::vec3 pos, float duration) {
    moveTween.Kill();
    moveTween = engine::Tweens::LocalMoveTo(*trans, pos, LengthOr(duration, MOVE_DURATION));
}

void CameraController::SetCameraSize(float size, float duration) {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    sizeTween.Kill();
    if (duration == 0) {
        camera->SetOrthographicSize(size);
        return;
    }
    sizeTween = engine::RenderTweens::OrthoSizeTo(*camera, size, LengthOr(duration, SIZE_DURATION))
                    .SetEase(engine::Ease::InOutQuad);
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
        if (elapsed + engine::FrameClock::TOLERANCE >= duration) {
            trans->SetLocalPosition(shakeRest);
            return engine::Wait::Done();
        }
        const float a = engine::Random::Range(-1.0f, 1.0f);
        const float b = engine::Random::Range(-1.0f, 1.0f);
        trans->SetLocalPosition(
            {shakeRest.x + a * magnitude, shakeRest.y + b * magnitude, shakeRest.z});
        elapsed += engine::Time::deltaTime();
        return engine::Wait::NextFrame();
    });
}

void CameraController::Bump() {
    sequence.Kill();
    sequence = engine::Sequence::Create();
    sequence.Append(engine::Tweens::MoveYBy(*trans, BUMP_HEIGHT, BUMP_UP_DURATION))
        .Append(engine::Tweens::MoveYBy(*trans, -BUMP_HEIGHT, BUMP_DOWN_DURATION));
}

}  // namespace lockstep
