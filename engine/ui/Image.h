#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A UI image: a sprite (or a plain rectangle when none) tinted by its colour.
class Image : public Graphic {
  public:
    const std::string& sprite() const { return spriteName; }
    void SetSprite(std::string name) { spriteName = std::move(name); }

  private:
    std::string spriteName;
};

}  // namespace engine
