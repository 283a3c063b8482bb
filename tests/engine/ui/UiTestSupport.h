#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

/// A canvas at the root of the active scene.
inline engine::GameObject& MakeCanvas(int order = 0) {
    engine::GameObject& o = engine::GameObject::Create("Canvas");
    o.AddComponent<engine::Canvas>().SetSortingOrder(order);
    return o;
}

/// A child element with a rectangle of `size` at `position` from the parent's centre.
inline engine::RectTransform& Element(engine::GameObject& parent, const char* name,
                                      glm::vec2 position, glm::vec2 size) {
    engine::GameObject& o = parent.AddChild(name);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

/// Counts the presses it takes.
class Pad : public engine::Component, public engine::PointerHandler {
  public:
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
    int downs = 0;
    int ups = 0;
};

}  // namespace ui_test
