#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RoutineId.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace lockstep {

/// Moves the camera rig and zooms its camera, and gives the game its camera feedback: a small
/// bump at every tap during play, a shake at a game over, the default framing at a pause.
/// With reduced motion there is no bump or shake and moves and zooms cut straight to their end.
class CameraController : public engine::Component {
  public:
    /// Default length of a zoom, in seconds.
    static constexpr float SIZE_DURATION = 1.0f;
    /// Default length of a rig move, in seconds.
    static constexpr float MOVE_DURATION = 1.0f;
    /// The tap bump: up this far in BUMP_UP_DURATION, back down in BUMP_DOWN_DURATION.
    static constexpr float BUMP_HEIGHT = 0.3f;
    static constexpr float BUMP_UP_DURATION = 0.01f;
    static constexpr float BUMP_DOWN_DURATION = 0.2f;
    /// The game-over shake.
    static constexpr float GAME_OVER_SHAKE_DURATION = 0.2f;
    static constexpr float GAME_OVER_SHAKE_MAGNITUDE = 0.3f;
    /// How fast a pause returns to the default framing.
    static constexpr float PAUSE_DURATION = 0.2f;

    /// Tweens the rig's local position to pos over duration seconds (−1: MOVE_DURATION). A new
    /// move replaces one still running.
    void MoveCamera(glm::vec3 pos, float duration);
    /// Tweens the camera's orthographic size to size over duration seconds (−1: SIZE_DURATION,
    /// 0: at once), ease in-out-quad. A new zoom replaces one still running.
    void SetCameraSize(float size, float duration);
    /// Shakes the rig in x and y by up to magnitude for duration seconds of frame time, then
    /// puts it back where it was. A shake during another keeps the first one's resting place.
    void Shake(float duration, float magnitude);

  protected:
    void Awake() override;

  private:
    void Bump();

    engine::Transform* trans = nullptr;
    engine::Handle<engine::Camera> cam;
    engine::Sequence sequence;
    engine::Tween moveTween;
    engine::Tween sizeTween;
    engine::RoutineId shakeRoutine{};
    glm::vec3 shakeRest{0};
};

}  // namespace lockstep
