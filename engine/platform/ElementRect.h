#pragma once

#include <optional>
#include <string>

#include "engine/platform/WindowLayout.h"

namespace engine {

/// Where a named UI element shows in a window, so that a test can press it as a player would.
class ElementRect {
  public:
    /// A rectangle in window units, origin top left.
    struct Rect {
        float left = 0, top = 0, width = 0, height = 0;
    };

    /// The box around the rectangle of the first active object of that name (GameObject::Find)
    /// as `layout` shows the current screen; nothing when no such object has a RectTransform.
    static std::optional<Rect> InWindow(const std::string& name, const WindowLayout& layout);
};

}  // namespace engine
