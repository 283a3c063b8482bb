#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// Base of every drawn UI element: a colour, alpha included.
class Graphic : public Component {
  public:
    Color color() const { return tint; }
    void SetColor(Color c) { tint = c; }
    /// Whether presses on this element stop here even when nothing on it handles them: an
    /// overlay marked so swallows every press on its rectangle, whatever its alpha. Off by
    /// default, so labels and decorations never hide the buttons and play area under them.
    bool raycastTarget() const { return isRaycastTarget; }
    void SetRaycastTarget(bool value) { isRaycastTarget = value; }

  private:
    Color tint{1, 1, 1, 1};
    bool isRaycastTarget = false;
};

}  // namespace engine
