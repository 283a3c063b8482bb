#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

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
    /// Size() and centres it, so children lay out against the current screen.
    void Layout();

    /// Visits every active object below the active canvases in drawing order (canvases by
    /// sorting order, then scene order; objects in tree order), with the product of the
    /// enabled canvas groups' alphas on the way down. Lays each canvas out first.
    static void ForEachInDrawOrder(const std::function<void(GameObject&, float alpha)>& visit);

  protected:
    void Awake() override;

  private:
    int order = 0;
};

}  // namespace engine
