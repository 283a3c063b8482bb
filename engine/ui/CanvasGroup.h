#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Multiplies the alpha of every UI element below it, and can take the elements below it out
/// of pointer input. A disabled group does none of this.
class CanvasGroup : public Component {
  public:
    float alpha() const { return groupAlpha; }
    void SetAlpha(float value) { groupAlpha = value; }
    /// Off: presses pass through everything below the group as if it were not there.
    bool blocksRaycasts() const { return blocks; }
    void SetBlocksRaycasts(bool value) { blocks = value; }
    /// Off: the elements below still stop presses, but none of them receives any (a screen
    /// on its way out keeps the play area under it from being tapped).
    bool interactable() const { return takesInput; }
    void SetInteractable(bool value) { takesInput = value; }

  private:
    float groupAlpha = 1.0f;
    bool blocks = true;
    bool takesInput = true;
};

}  // namespace engine
