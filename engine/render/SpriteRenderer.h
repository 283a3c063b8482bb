#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/KeptDraw.h"

namespace engine {

class Sprite;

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
    void SetSprite(std::string name) {
        spriteName = std::move(name);
        foundVersion = 0;
    }

  private:
    friend class WorldDraw;

    Color tint{1, 1, 1, 1};
    int order = 0;
    std::string spriteName;
    // What WorldDraw last found for the name, and in which version of the library.
    const Sprite* foundImage = nullptr;
    uint64_t foundVersion = 0;
    // Its world-space quad as last built, and its depth for the view it was culled in.
    std::array<DrawVertex, 6> builtVertices;
    float builtDepth = 0;
    KeptDraw kept;
};

}  // namespace engine
