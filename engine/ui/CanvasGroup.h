#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Multiplies the alpha of every UI element below it.
class CanvasGroup : public Component {
  public:
    float alpha() const { return groupAlpha; }
    void SetAlpha(float value) { groupAlpha = value; }

  private:
    float groupAlpha = 1.0f;
};

}  // namespace engine
