#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

/// Finds the UI element a pointer presses.
class UiRaycaster {
  public:
    /// The top-most element under a screen position (pixels, origin lower left) that carries an
    /// enabled PointerHandler component: the last such element in drawing order whose rectangle
    /// contains the point. Null when there is none.
    static GameObject* TopmostAt(glm::vec2 screenPosition);
};

}  // namespace engine
