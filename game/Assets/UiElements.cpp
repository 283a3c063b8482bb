/*
 * Adds one UI component to the object it is given, sets it up and returns it by reference, so
 * callers can go on adjusting it, as the title scene does with raycast targets. Position and look
 * are separate calls.
 */
#include "game/Assets/UiElements.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lockstep {

engine::RectTransform& UiElements::Place(engine::GameObject& object, glm::vec2 anchor,
                                         glm::vec2 offset, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With both anchors on one point, size does not depend on the parent's: {0.5f, 1} pins to the
    // top edge's middle.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

engine::Text& UiElements::Label(engine::GameObject& object, const std::string& text, float size,
                                engine::Color color, bool bold) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(bold);
    return label;
}

engine::Image& UiElements::Panel(engine::GameObject& object, engine::Image::Shape shape,
                                 engine::Color color, float radius) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetShape(shape);
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return image;
}

}  // namespace lockstep
