#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// An orthographic camera: half the view height in world units, and the colour it clears to.
class Camera : public Component {
  public:
    float orthographicSize() const { return size; }
    void SetOrthographicSize(float value) { size = value; }
    Color backgroundColor() const { return background; }
    void SetBackgroundColor(Color c) { background = c; }

  private:
    float size = 5.0f;
    Color background{0, 0, 0, 1};
};

}  // namespace engine
