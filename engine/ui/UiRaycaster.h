#pragma once

#include <cstddef>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

/// Finds the UI element a pointer presses.
class UiRaycaster {
  public:
    /// The element a press at a screen position (pixels, origin lower left) goes to. Pointer
    /// targets are the elements carrying an enabled PointerHandler or an enabled Graphic marked
    /// as a raycast target, outside any canvas group that does not block raycasts; the last of
    /// them in drawing order whose rectangle contains the point is on top. It takes the press
    /// when it has an enabled handler and no enclosing canvas group is non-interactable;
    /// otherwise it swallows the press. Null when nothing takes the press.
    static GameObject* TopmostAt(glm::vec2 screenPosition);
    /// The same for a point in canvas pixels.
    static GameObject* TopmostAtCanvas(glm::vec2 canvasPoint);
    /// The same for `count` points in canvas pixels at once, into `found`: one gathering of
    /// the pointer targets for all of them.
    static void TopmostAtCanvas(const glm::vec2* points, GameObject** found, size_t count);
};

}  // namespace engine
