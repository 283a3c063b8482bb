#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Transform;

/// Makes tweens in the current runtime. Every helper targets the component it animates, so the
/// tween ends, uncompleted, when that component or its object is destroyed. "To" helpers go to
/// an absolute value, "By" helpers move relative to the value at the tween's start. The helpers
/// for components of higher layers live beside those components (RenderTweens, UiTweens,
/// AudioTweens).
class Tweens {
  public:
    /// The axis of a Color that holds its alpha, for AxisTo.
    static constexpr int ALPHA_AXIS = 3;

    /// A tween of whatever the getter returns (float, glm::vec2, glm::vec3 or Color), from
    /// its value when the tween first runs to `end`, handed to the setter every frame.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end,
                    double duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        return Make(
            [getter = std::move(getter)]() mutable { return TweenValue<T>::Pack(getter()); },
            [setter = std::move(setter)](glm::vec4 v) mutable { setter(TweenValue<T>::Unpack(v)); },
            TweenValue<T>::Pack(end), duration);
    }

    /// One axis of a vector property of `target`, read with get(target) and written with
    /// set(target, vector) (0 for x, 1 for y, …, ALPHA_AXIS); the other axes keep whatever they
    /// have each frame. Ends with the target. `get` and `set` should capture nothing: the
    /// tween's functions then stay small enough to need no allocation.
    template <class Target, class Get, class Set>
    static Tween AxisTo(Target& target, Get get, Set set, int axis, float end, double duration) {
        Target* t = &target;
        return To([t, get, axis]() -> float { return get(*t)[axis]; },
                  [t, get, set, axis](float v) {
                      auto whole = get(*t);
                      whole[axis] = v;
                      set(*t, whole);
                  },
                  end, duration)
            .SetTarget(target);
    }

    /// World x position; the other axes keep whatever they have each frame.
    static Tween MoveXTo(Transform& transform, float x, double duration);
    /// World y position.
    static Tween MoveYTo(Transform& transform, float y, double duration);
    /// World y position moved by `offset` from where it is when the tween starts.
    static Tween MoveYBy(Transform& transform, float offset, double duration);
    /// Local position.
    static Tween LocalMoveTo(Transform& transform, glm::vec3 position, double duration);
    /// Local scale, the same on every axis.
    static Tween ScaleTo(Transform& transform, float scale, double duration);
    /// Local scale per axis.
    static Tween ScaleTo(Transform& transform, glm::vec3 scale, double duration);
    /// Local x scale alone.
    static Tween ScaleXTo(Transform& transform, float x, double duration);
    /// Local rotation turned by Euler degrees added to the start angles, so (0, 360, 0) makes
    /// a full turn about the vertical axis.
    static Tween LocalRotateBy(Transform& transform, glm::vec3 degrees, double duration);

  private:
    static Tween Make(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                      glm::vec4 end, double duration);
    static Tween MoveAxisTo(Transform& transform, int axis, float value, double duration);
};

}  // namespace engine
