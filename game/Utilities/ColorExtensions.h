#pragma once

namespace engine {
class GameObject;
class Graphic;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace lockstep {

/// Changing only the alpha of a colour, keeping red, green and blue. The alpha is written as
/// given, never clamped.
class ColorExtensions {
  public:
    static void SetAlpha(engine::Material& material, float alpha);
    static void SetAlpha(engine::SpriteRenderer& spriteRenderer, float alpha);
    static void SetAlpha(engine::Graphic& graphic, float alpha);
    /// Every sprite renderer on obj and its active descendants first, then every UI graphic.
    static void SetAlphasInChildren(engine::GameObject& obj, float alpha);
};

}  // namespace lockstep
