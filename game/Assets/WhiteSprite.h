#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace lockstep {

/// Draws the flat white shapes renderers tint: a square image whose alpha is a shape's
/// coverage of each pixel.
class WhiteSprite {
  public:
    WhiteSprite() = delete;

    /// A `size` × `size` white sprite; `coverage(x, y)` gives the alpha (0 to 1) of the pixel
    /// whose centre is (x, y) pixels from the image's centre, y downwards.
    static std::shared_ptr<const engine::Sprite> Draw(
        const std::string& name, int size, float pixelsPerUnit,
        const std::function<float(float x, float y)>& coverage);
};

}  // namespace lockstep
