/*
 * Builds tweens that animate the colours of renderers and the size and background of a camera.
 * Each one pairs a getter with a setter on the live object, so the tween works through the same
 * accessors as other code. Whole values go through Tweens::To and then name their object with
 * SetTarget, while fades hand the object to Tweens::AxisTo along with the alpha axis.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween RenderTweens::ColorTo(MeshRenderer& renderer, Color color, double duration) {
    // The lambdas outlive this call, so they copy a pointer; capturing the local `r` by reference
    // would leave them dangling.
    MeshRenderer* r = &renderer;
    return Tweens::To([r] { return r->material().color(); },
                      [r](Color c) { r->material().SetColor(c); }, color, duration)
        .SetTarget(renderer);
}

Tween RenderTweens::FadeTo(MeshRenderer& renderer, float alpha, double duration) {
    // These lambdas capture nothing and get the renderer as an argument.
    return Tweens::AxisTo(
        renderer, [](MeshRenderer& r) { return r.material().color(); },
        [](MeshRenderer& r, Color c) { r.material().SetColor(c); }, Tweens::ALPHA_AXIS, alpha,
        duration);
}

Tween RenderTweens::ColorTo(SpriteRenderer& sprite, Color color, double duration) {
    SpriteRenderer* s = &sprite;
    return Tweens::To([s] { return s->color(); }, [s](Color c) { s->SetColor(c); }, color, duration)
        .SetTarget(sprite);
}

Tween RenderTweens::FadeTo(SpriteRenderer& sprite, float alpha, double duration) {
    return Tweens::AxisTo(
        sprite, [](SpriteRenderer& s) { return s.color(); },
        [](SpriteRenderer& s, Color c) { s.SetColor(c); }, Tweens::ALPHA_AXIS, alpha, duration);
}

Tween RenderTweens::OrthoSizeTo(Camera& camera, float size, double duration) {
    Camera* c = &camera;
    return Tweens::To([c] { return c->orthographicSize(); },
                      [c](float s) { c->SetOrthographicSize(s); }, size, duration)
        .SetTarget(camera);
}

Tween RenderTweens::BackgroundColorTo(Camera& camera, Color color, double duration) {
    Camera* c = &camera;
    return Tweens::To([c] { return c->backgroundColor(); },
                      [c](Color v) { c->SetBackgroundColor(v); }, color, duration)
        .SetTarget(camera);
}

}  // namespace engine
