/*
 * Lays out the base of a menu screen, a full-size canvas with a bold heading, and provides the
 * stretching and text helpers with which callers can add more to it.
 */
#include "game/Assets/MenuCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lockstep {

namespace {

constexpr float HEADING_HEIGHT = 0.9f;
constexpr float HEADING_SIZE = 96.0f;
constexpr float LINE_HEIGHT_FACTOR = 1.5f;  // room above and below the glyphs

}  // namespace

engine::GameObject& MenuCanvas::Build(engine::Scene& scene, const std::string& heading) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Stretch(canvas);
    AddText(canvas, "Heading", heading, HEADING_HEIGHT, HEADING_SIZE).SetBold(true);
    return canvas;
}

// Adds the RectTransform itself, so the object must not have one yet.
engine::RectTransform& MenuCanvas::Stretch(engine::GameObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

engine::Text& MenuCanvas::AddText(engine::GameObject& parent, const std::string& name,
                                  const std::string& text, float height, float fontSize) {
    engine::GameObject& object = parent.AddChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors share one y, so the row hangs at that fraction of the parent's height: 0.9 puts
    // the heading nine tenths of the way up.
    rect.SetAnchorMin({0, height});
    rect.SetAnchorMax({1, height});
    // With anchors at both sides, a width delta of 0 means the parent's full width. The height
    // follows the font: 96 gives 144.
    rect.SetSizeDelta({0, fontSize * LINE_HEIGHT_FACTOR});
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    return label;
}

}  // namespace lockstep
