#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// Base of every drawn UI element: a colour, alpha included.
class Graphic : public Component {
  public:
    Color color() const { return tint; }
    void SetColor(Color c) { tint = c; }

  private:
    Color tint{1, 1, 1, 1};
};

}  // namespace engine
