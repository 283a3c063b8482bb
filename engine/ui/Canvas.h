#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class Graphic;

/// The root of a screen-space UI drawn over the world. Its space is a portrait reference of
/// REFERENCE_WIDTH canvas pixels across, scaled to the screen's width; the height follows the
/// screen's aspect. World positions below a canvas are canvas pixels, (0, 0) at the lower left.
class Canvas : public Component {
  public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    /// Canvases with higher orders draw over (and take presses before) lower ones.
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }

    /// Screen pixels per canvas pixel for the current screen.
    static float ScaleFactor();
    /// The canvas size for the current screen: REFERENCE_WIDTH by the height the aspect gives.
    static glm::vec2 Size();
    /// A point in screen pixels (origin lower left) in canvas pixels.
    static glm::vec2 ScreenToCanvas(glm::vec2 screen);

    /// Called at creation and before every draw and hit test: sizes the canvas's rectangle to
    /// Size() and centres it, so children lay out against the current screen. Nothing is set
    /// while the screen's size and the canvas's pose are as the last layout left them, so the
    /// matrices below stay valid from frame to frame.
    void Layout();

    /// The enabled canvases inside no other canvas, in drawing order (by sorting order, then
    /// scene order), each laid out. Valid until the next call.
    static const std::vector<Canvas*>& RootsInDrawOrder();
    /// The place among `roots` (from RootsInDrawOrder) of the canvas an object is drawn in:
    /// roots.size() when it is in none of them.
    static size_t RootIndexOf(const GameObject& object, const std::vector<Canvas*>& roots);
    /// Visits every graphic on an active object below the active canvases in drawing order
    /// (canvases as RootsInDrawOrder gives them; below each, objects in tree order and an
    /// object's graphics in its order), with the product of the enabled canvas groups' alphas
    /// from its canvas down to its object. The visitor must not add graphics or walk again.
    static void ForEachGraphicInDrawOrder(const std::function<void(Graphic&, float alpha)>& visit);

  protected:
    void Awake() override;

  private:
    int order = 0;
    // What the last layout was for: the screen's canvas size and the pose's version after it.
    glm::vec2 laidOutSize{0, 0};
    uint64_t laidOutVersion = 0;
    bool laidOut = false;
};

}  // namespace engine
