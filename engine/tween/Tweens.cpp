/*
 * Animates a transform's position, scale and rotation by handing getter and setter pairs to the
 * current runtime's TweenManager. Single-axis tweens go through AxisTo, which reads the whole
 * vector, replaces one component and writes it back, while whole-vector tweens go through To. Both
 * paths end in Make, which sees only four-lane values.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The lambdas capture the component itself: the tween's target is that component, so the
// manager never calls them once it is gone.

Tween Tweens::Make(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                   glm::vec4 end, double duration) {
    // With no current runtime the caller gets an empty handle, and the helpers still chain
    // SetTarget and SetRelative onto it.
    if (!Runtime::HasCurrent()) return Tween();
    return Tween(Runtime::Current().Service<TweenManager>().CreateTween(
        std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::MoveAxisTo(Transform& transform, int axis, float value, double duration) {
    return AxisTo(
        transform, [](Transform& t) { return t.position(); },
        [](Transform& t, glm::vec3 p) { t.SetPosition(p); }, axis, value, duration);
}

Tween Tweens::MoveXTo(Transform& transform, float x, double duration) {
    return MoveAxisTo(transform, 0, x, duration);
}

Tween Tweens::MoveYTo(Transform& transform, float y, double duration) {
    return MoveAxisTo(transform, 1, y, duration);
}

Tween Tweens::MoveYBy(Transform& transform, float offset, double duration) {
    // The end value passed on is the offset itself: from y = 200, an offset of 50 ends at 250.
    return MoveAxisTo(transform, 1, offset, duration).SetRelative();
}

Tween Tweens::LocalMoveTo(Transform& transform, glm::vec3 position, double duration) {
    Transform* t = &transform;
    // To sets no target, unlike AxisTo, so SetTarget has to follow: the lambdas hold a bare
    // pointer to the transform.
    return To([t] { return t->localPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); },
              position, duration)
        .SetTarget(transform);
}

Tween Tweens::ScaleTo(Transform& transform, float scale, double duration) {
    // The explicit vec3 selects the other overload; a plain float would call this one again.
    return ScaleTo(transform, glm::vec3(scale), duration);
}

Tween Tweens::ScaleTo(Transform& transform, glm::vec3 scale, double duration) {
    Transform* t = &transform;
    return To([t] { return t->localScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, scale,
              duration)
        .SetTarget(transform);
}

Tween Tweens::ScaleXTo(Transform& transform, float x, double duration) {
    return AxisTo(
        transform, [](Transform& t) { return t.localScale(); },
        [](Transform& t, glm::vec3 s) { t.SetLocalScale(s); }, 0, x, duration);
}

Tween Tweens::LocalRotateBy(Transform& transform, glm::vec3 degrees, double duration) {
    // The angles themselves are tweened: a rotation interpolation would take the short way
    // and turn a full circle into no motion at all.
    Transform* t = &transform;
    // From (0, 30, 0), adding (0, 360, 0) ends at (0, 390, 0), so the setter can receive angles
    // past 360.
    return To([t] { return t->localEulerAngles(); },
              [t](glm::vec3 e) { t->SetLocalEulerAngles(e); }, degrees, duration)
        .SetRelative()
        .SetTarget(transform);
}

}  // namespace engine
