#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A UI image filling its RectTransform: a sprite (or a plain rectangle when none) tinted by its
/// colour, or a shape drawn from a signed distance field so it stays sharp at any size.
class Image : public Graphic {
  public:
    enum class Shape {
        Plain,        // the sprite, or a filled rectangle
        RoundedRect,  // a filled rectangle with corners of cornerRadius
        Circle,       // a filled disc as wide as the rectangle's shorter side
        Ring,         // that disc's outer band, ringThickness wide
    };

    Image() : Graphic(Kind::Image) {}
    const std::string& sprite() const { return spriteName; }
    void SetSprite(std::string name) { spriteName = std::move(name); }
    Shape shape() const { return imageShape; }
    void SetShape(Shape value) { imageShape = value; }
    /// Corner radius of a RoundedRect, in canvas pixels (at most half the shorter side).
    float cornerRadius() const { return radius; }
    void SetCornerRadius(float value) { radius = value; }
    /// Width of a Ring's band, in canvas pixels.
    float ringThickness() const { return thickness; }
    void SetRingThickness(float value) { thickness = value; }

  private:
    std::string spriteName;
    Shape imageShape = Shape::Plain;
    float radius = 16.0f;
    float thickness = 8.0f;
};

}  // namespace engine
