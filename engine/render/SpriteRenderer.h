#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// A flat textured quad in the world, tinted by a colour and ordered by sorting order.
class SpriteRenderer : public Component {
  public:
    Color color() const { return tint; }
    void SetColor(Color c) { tint = c; }
    /// Higher orders draw over lower ones.
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }
    /// Name of the sprite image to draw.
    const std::string& sprite() const { return spriteName; }
    void SetSprite(std::string name) { spriteName = std::move(name); }

  private:
    Color tint{1, 1, 1, 1};
    int order = 0;
    std::string spriteName;
};

}  // namespace engine
