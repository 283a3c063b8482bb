#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace lockstep {

/// Building blocks of the overlay templates: placed rectangles, labels and shaped panels.
class UiElements {
  public:
    UiElements() = delete;

    /// An element anchored at a point of its parent (fractions), offset and sized in canvas
    /// pixels.
    static engine::RectTransform& Place(engine::GameObject& object, glm::vec2 anchor,
                                        glm::vec2 offset, glm::vec2 size);
    /// A centred line of text.
    static engine::Text& Label(engine::GameObject& object, const std::string& text, float size,
                               engine::Color color, bool bold);
    /// A shaped, tinted image; `radius` rounds a RoundedRect's corners.
    static engine::Image& Panel(engine::GameObject& object, engine::Image::Shape shape,
                                engine::Color color, float radius);
};

}  // namespace lockstep
