/*
 * Samples a coverage function once per pixel and moves the resulting RGBA buffer into a new
 * sprite.
 */
#include "game/Assets/WhiteSprite.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

namespace lockstep {

std::shared_ptr<const engine::Sprite> WhiteSprite::Draw(
    const std::string& name, int size, float pixelsPerUnit,
    const std::function<float(float x, float y)>& coverage) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
    const float centre = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel moves from a pixel's corner to its centre: at size 64, x runs from
            // -31.5 to 31.5. Clamping lets callers return plain edge distances.
            const float a = std::clamp(coverage(x + 0.5f - centre, y + 0.5f - centre), 0.0f, 1.0f);
            uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f);
        }
    }
    return std::make_shared<engine::Sprite>(name, size, size, std::move(rgba), pixelsPerUnit);
}

}  // namespace lockstep
