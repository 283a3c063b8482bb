#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// Where the game is drawn inside a window and where a pointer falls on it. The portrait game
/// area keeps a 9:16 aspect or taller; wider drawables get bars at the sides.
class WindowLayout {
  public:
    /// A rectangle of drawable pixels, origin lower left.
    struct Area {
        int x = 0, y = 0, width = 1, height = 1;
        bool operator==(const Area&) const = default;
    };

    /// The window's size in window units (where events are measured) and in drawable pixels
    /// (they differ on high-density displays); sizes below 1 count as 1.
    void Resize(glm::ivec2 windowSize, glm::ivec2 drawableSize);

    glm::ivec2 drawable() const { return drawableSize; }
    /// The game area: the whole drawable, or a centred portrait strip of it.
    const Area& gameArea() const { return area; }

    /// A point in window units (origin top left) in screen pixels of the game area (origin
    /// lower left), as presses are delivered.
    glm::vec2 FromWindow(glm::vec2 windowPoint) const;
    /// A touch point (0 to 1 across the window each way, origin top left) in screen pixels.
    glm::vec2 FromTouch(glm::vec2 touchPoint) const;
    /// A point in screen pixels of the game area in window units: FromWindow the other way.
    glm::vec2 ToWindow(glm::vec2 screenPoint) const;

    /// The window size to open, in window units: each side of `requested` at most that side of
    /// the display's usable area and of the GPU's largest drawable (in pixels, `density` of
    /// them to a window unit). A bound side of 0 or less is unknown and bounds nothing.
    static glm::ivec2 Fit(glm::ivec2 requested, glm::ivec2 display, glm::ivec2 gpuPixels,
                          glm::vec2 density);

  private:
    glm::vec2 FromDrawable(glm::vec2 drawablePoint) const;

    glm::ivec2 windowSize{1, 1};
    glm::ivec2 drawableSize{1, 1};
    Area area;
};

}  // namespace engine
