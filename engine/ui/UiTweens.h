#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

/// Tweens of UI elements; like Tweens' helpers, each ends with what it animates.
class UiTweens {
  public:
    /// Anchored x of a UI element.
    static Tween AnchorXTo(RectTransform& rect, float x, double duration);
    /// Anchored y of a UI element.
    static Tween AnchorYTo(RectTransform& rect, float y, double duration);
    /// A UI graphic's (an image's) colour, all four channels.
    static Tween ColorTo(Graphic& graphic, Color color, double duration);
    /// A UI graphic's alpha alone.
    static Tween FadeTo(Graphic& graphic, float alpha, double duration);
    /// A canvas group's alpha.
    static Tween FadeTo(CanvasGroup& group, float alpha, double duration);

  private:
    static Tween AnchorAxisTo(RectTransform& rect, int axis, float value, double duration);
};

}  // namespace engine
