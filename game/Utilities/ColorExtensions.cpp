/*
 * Writes a new alpha into materials, sprites and UI graphics through one shared template.
 */
#include "game/Utilities/ColorExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace lockstep {

namespace {

// Works for whatever type offers color() and SetColor(). With alpha 0.5, (0.2, 0.4, 0.6, 1)
// becomes (0.2, 0.4, 0.6, 0.5).
template <class T>
void ReplaceAlpha(T& target, float alpha) {
    engine::Color c = target.color();
    c.a = alpha;
    target.SetColor(c);
}

}  // namespace

void ColorExtensions::SetAlpha(engine::Material& material, float alpha) {
    ReplaceAlpha(material, alpha);
}

void ColorExtensions::SetAlpha(engine::SpriteRenderer& spriteRenderer, float alpha) {
    ReplaceAlpha(spriteRenderer, alpha);
}

void ColorExtensions::SetAlpha(engine::Graphic& graphic, float alpha) {
    ReplaceAlpha(graphic, alpha);
}

// Each renderer gets the same alpha outright, not multiplied by its old one, so earlier
// differences in transparency are lost.
void ColorExtensions::SetAlphasInChildren(engine::GameObject& obj, float alpha) {
    for (auto* sprite : obj.GetComponentsInChildren<engine::SpriteRenderer>()) {
        SetAlpha(*sprite, alpha);
    }
    for (auto* graphic : obj.GetComponentsInChildren<engine::Graphic>()) SetAlpha(*graphic, alpha);
}

}  // namespace lockstep
