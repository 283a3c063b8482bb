/*
 * Builds tweens from a getter and a setter on the element: a single component goes through
 * Tweens::AxisTo, a whole value through Tweens::To with the element set as target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// `axis` picks the component of the anchored position: 0 is x, 1 is y.
Tween UiTweens::AnchorAxisTo(RectTransform& rect, int axis, float value, double duration) {
    return Tweens::AxisTo(
        rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, glm::vec2 p) { r.SetAnchoredPosition(p); }, axis, value, duration);
}

Tween UiTweens::AnchorXTo(RectTransform& rect, float x, double duration) {
    return AnchorAxisTo(rect, 0, x, duration);
}

Tween UiTweens::AnchorYTo(RectTransform& rect, float y, double duration) {
    return AnchorAxisTo(rect, 1, y, duration);
}

Tween UiTweens::ColorTo(Graphic& graphic, Color color, double duration) {
    // The lambdas outlive this call and hold a bare pointer, so SetTarget is needed to end the
    // tween with the graphic.
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, color, duration)
        .SetTarget(graphic);
}

Tween UiTweens::FadeTo(Graphic& graphic, float alpha, double duration) {
    return Tweens::AxisTo(
        graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); },
        Tweens::ALPHA_AXIS, alpha, duration);
}

// The group's alpha is a plain float, so no axis is needed, but the target must be set here too.
Tween UiTweens::FadeTo(CanvasGroup& group, float alpha, double duration) {
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(group);
}

}  // namespace engine
