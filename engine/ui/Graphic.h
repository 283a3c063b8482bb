#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

/// Base of every drawn UI element: a colour, alpha included.
class Graphic : public Component {
  public:
    /// What the canvas draws for it, known without a cast: it draws every graphic each frame.
    enum class Kind { Image, Text };
    Kind kind() const { return graphicKind; }
    /// The object's RectTransform, or null; kept while no rectangle is made or freed.
    const RectTransform* rectTransform() const;
    Color color() const { return tint; }
    void SetColor(Color c) { tint = c; }
    /// Whether presses on this element stop here even when nothing on it handles them: an
    /// overlay marked so swallows every press on its rectangle, whatever its alpha. Off by
    /// default, so labels and decorations never hide the buttons and play area under them.
    bool raycastTarget() const { return isRaycastTarget; }
    void SetRaycastTarget(bool value) { isRaycastTarget = value; }

  protected:
    explicit Graphic(Kind kind) : graphicKind(kind) {}

  private:
    Kind graphicKind;
    mutable const RectTransform* rect = nullptr;
    mutable uint64_t rectLookedUpAt = 0;  // RectTransform::MadeOrFreed() at the lookup
    Color tint{1, 1, 1, 1};
    bool isRaycastTarget = false;
};

}  // namespace engine
