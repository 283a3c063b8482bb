/*
 * Fits the game area into the drawable and converts points between window units, origin top left,
 * and the area's pixels, origin lower left. The conversions use the sizes and area kept by the
 * last Resize; window and touch points are first scaled to drawable pixels and then share
 * FromDrawable. Fit uses none of that state.
 */
#include "engine/platform/WindowLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The game area's narrowest width over height.
constexpr double PORTRAIT_ASPECT = Canvas::REFERENCE_WIDTH / Canvas::REFERENCE_HEIGHT;

}  // namespace

void WindowLayout::Resize(glm::ivec2 window, glm::ivec2 drawablePixels) {
    // At least 1, because the conversions divide by these sizes.
    windowSize = glm::max(window, glm::ivec2(1));
    drawableSize = glm::max(drawablePixels, glm::ivec2(1));
    area = {0, 0, drawableSize.x, drawableSize.y};
    if (drawableSize.x > drawableSize.y * PORTRAIT_ASPECT) {
        // At 9:16 a 1920x1080 drawable gives 607.5, rounded to 608, which leaves bars of 656 on
        // each side.
        area.width = std::max(1, static_cast<int>(std::lround(drawableSize.y * PORTRAIT_ASPECT)));
        area.x = (drawableSize.x - area.width) / 2;
    }
}

glm::vec2 WindowLayout::FromDrawable(glm::vec2 p) const {
    // Points over the side bars are not clamped: with the area starting at 656, x = 600 becomes
    // -56.
    return {p.x - static_cast<float>(area.x),
            static_cast<float>(drawableSize.y) - p.y - static_cast<float>(area.y)};
}

glm::vec2 WindowLayout::FromWindow(glm::vec2 windowPoint) const {
    return FromDrawable(windowPoint * glm::vec2(drawableSize) / glm::vec2(windowSize));
}

glm::vec2 WindowLayout::FromTouch(glm::vec2 touchPoint) const {
    return FromDrawable(touchPoint * glm::vec2(drawableSize));
}

glm::vec2 WindowLayout::ToWindow(glm::vec2 screenPoint) const {
    const glm::vec2 drawablePoint{
        screenPoint.x + static_cast<float>(area.x),
        static_cast<float>(drawableSize.y) - screenPoint.y - static_cast<float>(area.y)};
    return drawablePoint * glm::vec2(windowSize) / glm::vec2(drawableSize);
}

glm::ivec2 WindowLayout::Fit(glm::ivec2 requested, glm::ivec2 display, glm::ivec2 gpuPixels,
                             glm::vec2 density) {
    glm::ivec2 fitted = requested;
    for (int axis = 0; axis < 2; ++axis) {
        if (display[axis] > 0) fitted[axis] = std::min(fitted[axis], display[axis]);
        if (gpuPixels[axis] > 0 && density[axis] > 0) {
            // Rounded down to stay within the GPU's limit: 4096 pixels at density 1.5 allow 2730
            // units, while 2731 would need 4096.5 pixels.
            const auto gpu = static_cast<int>(std::floor(gpuPixels[axis] / density[axis]));
            fitted[axis] = std::min(fitted[axis], std::max(1, gpu));
        }
    }
    return fitted;
}

}  // namespace engine
