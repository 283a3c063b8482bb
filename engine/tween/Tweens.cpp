#include "engine/tween/Tweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The lambdas capture the component itself: the tween's target is that component, so the
// manager never calls them once it is gone.

template <class Get, class Set>
Tween ColorOf(Component& target, Get get, Set set, Color color, double duration) {
    return Tweens::To(get, set, color, duration).SetTarget(target);
}

template <class Get, class Set>
Tween AlphaOf(Component& target, Get get, Set set, float alpha, double duration) {
    return Tweens::To([get] { return get().a; },
                      [get, set](float a) {
                          Color c = get();
                          c.a = a;
                          set(c);
                      },
                      alpha, duration)
        .SetTarget(target);
}

}  // namespace

Tween Tweens::Make(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                   glm::vec4 end, double duration) {
    if (!Runtime::HasCurrent()) return Tween();
    return Tween(Runtime::Current().Service<TweenManager>().CreateTween(
        std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::MoveAxisTo(Transform& transform, int axis, float value, double duration) {
    Transform* t = &transform;
    return To([t, axis] { return t->position()[axis]; },
              [t, axis](float v) {
                  glm::vec3 p = t->position();
                  p[axis] = v;
                  t->SetPosition(p);
              },
              value, duration)
        .SetTarget(transform);
}

Tween Tweens::MoveXTo(Transform& transform, float x, double duration) {
    return MoveAxisTo(transform, 0, x, duration);
}

Tween Tweens::MoveYTo(Transform& transform, float y, double duration) {
    return MoveAxisTo(transform, 1, y, duration);
}

Tween Tweens::MoveYBy(Transform& transform, float offset, double duration) {
    return MoveAxisTo(transform, 1, offset, duration).SetRelative();
}

Tween Tweens::LocalMoveTo(Transform& transform, glm::vec3 position, double duration) {
    Transform* t = &transform;
    return To([t] { return t->localPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); },
              position, duration)
        .SetTarget(transform);
}

Tween Tweens::AnchorAxisTo(RectTransform& rect, int axis, float value, double duration) {
    RectTransform* r = &rect;
    return To([r, axis] { return r->anchoredPosition()[axis]; },
              [r, axis](float v) {
                  glm::vec2 p = r->anchoredPosition();
                  p[axis] = v;
                  r->SetAnchoredPosition(p);
              },
              value, duration)
        .SetTarget(rect);
}

Tween Tweens::AnchorXTo(RectTransform& rect, float x, double duration) {
    return AnchorAxisTo(rect, 0, x, duration);
}

Tween Tweens::AnchorYTo(RectTransform& rect, float y, double duration) {
    return AnchorAxisTo(rect, 1, y, duration);
}

Tween Tweens::ScaleTo(Transform& transform, float scale, double duration) {
    return ScaleTo(transform, glm::vec3(scale), duration);
}

Tween Tweens::ScaleTo(Transform& transform, glm::vec3 scale, double duration) {
    Transform* t = &transform;
    return To([t] { return t->localScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, scale,
              duration)
        .SetTarget(transform);
}

Tween Tweens::ScaleXTo(Transform& transform, float x, double duration) {
    Transform* t = &transform;
    return To([t] { return t->localScale().x; },
              [t](float v) {
                  glm::vec3 s = t->localScale();
                  s.x = v;
                  t->SetLocalScale(s);
              },
              x, duration)
        .SetTarget(transform);
}

Tween Tweens::LocalRotateBy(Transform& transform, glm::vec3 degrees, double duration) {
    // The angles themselves are tweened: a rotation interpolation would take the short way
    // and turn a full circle into no motion at all.
    Transform* t = &transform;
    return To([t] { return t->localEulerAngles(); },
              [t](glm::vec3 e) { t->SetLocalEulerAngles(e); }, degrees, duration)
        .SetRelative()
        .SetTarget(transform);
}

Tween Tweens::ColorTo(MeshRenderer& renderer, Color color, double duration) {
    MeshRenderer* r = &renderer;
    return ColorOf(
        renderer, [r] { return r->material().color(); },
        [r](Color c) { r->material().SetColor(c); }, color, duration);
}

Tween Tweens::FadeTo(MeshRenderer& renderer, float alpha, double duration) {
    MeshRenderer* r = &renderer;
    return AlphaOf(
        renderer, [r] { return r->material().color(); },
        [r](Color c) { r->material().SetColor(c); }, alpha, duration);
}

Tween Tweens::ColorTo(SpriteRenderer& sprite, Color color, double duration) {
    SpriteRenderer* s = &sprite;
    return ColorOf(
        sprite, [s] { return s->color(); }, [s](Color c) { s->SetColor(c); }, color, duration);
}

Tween Tweens::FadeTo(SpriteRenderer& sprite, float alpha, double duration) {
    SpriteRenderer* s = &sprite;
    return AlphaOf(
        sprite, [s] { return s->color(); }, [s](Color c) { s->SetColor(c); }, alpha, duration);
}

Tween Tweens::ColorTo(Graphic& graphic, Color color, double duration) {
    Graphic* g = &graphic;
    return ColorOf(
        graphic, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, color, duration);
}

Tween Tweens::FadeTo(Graphic& graphic, float alpha, double duration) {
    Graphic* g = &graphic;
    return AlphaOf(
        graphic, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, alpha, duration);
}

Tween Tweens::FadeTo(CanvasGroup& group, float alpha, double duration) {
    CanvasGroup* g = &group;
    return To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(group);
}

Tween Tweens::OrthoSizeTo(Camera& camera, float size, double duration) {
    Camera* c = &camera;
    return To([c] { return c->orthographicSize(); }, [c](float s) { c->SetOrthographicSize(s); },
              size, duration)
        .SetTarget(camera);
}

Tween Tweens::BackgroundColorTo(Camera& camera, Color color, double duration) {
    Camera* c = &camera;
    return ColorOf(
        camera, [c] { return c->backgroundColor(); }, [c](Color v) { c->SetBackgroundColor(v); },
        color, duration);
}

Tween Tweens::VolumeTo(AudioSource& source, float volume, double duration) {
    AudioSource* s = &source;
    return To([s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, volume, duration)
        .SetTarget(source);
}

}  // namespace engine
