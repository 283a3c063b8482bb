/*
 * Builds a labelled button from engine UI parts and turns a press followed by a release into one
 * call of its action. Create returns the component so the caller can set onClick afterwards; until
 * then a click does nothing.
 */
#include "game/Assets/SceneButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/MenuCanvas.h"

namespace lockstep {

namespace {

constexpr engine::Color PANEL_COLOR{0.96f, 0.96f, 0.94f, 1};
constexpr engine::Color LABEL_COLOR{0.18f, 0.2f, 0.26f, 1};

}  // namespace

SceneButton& SceneButton::Create(engine::GameObject& parent, const std::string& name,
                                 const std::string& label, glm::vec2 anchor, glm::vec2 position,
                                 glm::vec2 size) {
    engine::GameObject& object = parent.AddChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With both anchors on one point the rectangle doesn't stretch with the parent, so the size
    // delta is the full size.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto& panel = object.AddComponent<engine::Image>();
    panel.SetShape(engine::Image::Shape::RoundedRect);
    // Corner and font scale with the height: a button 100 high gets a radius of 20 and a font size
    // of 45.
    panel.SetCornerRadius(size.y * 0.2f);
    panel.SetColor(PANEL_COLOR);

    engine::GameObject& labelObject = object.AddChild("Label");
    MenuCanvas::Stretch(labelObject);
    auto& text = labelObject.AddComponent<engine::Text>();
    text.SetText(label);
    text.SetFontSize(size.y * 0.45f);
    text.SetBold(true);
    text.SetColor(LABEL_COLOR);
    return object.AddComponent<SceneButton>();
}

void SceneButton::OnPointerUp() {
    if (!isPressed) return;
    // Cleared before the action runs, so one press gives one call even if the action leads back
    // here.
    isPressed = false;
    if (onClick) onClick();
}

}  // namespace lockstep
