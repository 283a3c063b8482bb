#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class Camera;
class MeshRenderer;
class SpriteRenderer;

/// Tweens of renderers and cameras; like Tweens' helpers, each ends with what it animates.
class RenderTweens {
  public:
    /// The colour of a renderer's own material, all four channels.
    static Tween ColorTo(MeshRenderer& renderer, Color color, double duration);
    /// The alpha of a renderer's own material; the other channels keep their values.
    static Tween FadeTo(MeshRenderer& renderer, float alpha, double duration);
    /// A sprite's tint, all four channels.
    static Tween ColorTo(SpriteRenderer& sprite, Color color, double duration);
    /// A sprite's alpha alone.
    static Tween FadeTo(SpriteRenderer& sprite, float alpha, double duration);
    /// A camera's orthographic size.
    static Tween OrthoSizeTo(Camera& camera, float size, double duration);
    /// A camera's background colour.
    static Tween BackgroundColorTo(Camera& camera, Color color, double duration);
};

}  // namespace engine
