#include "game/Assets/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "game/Game/Common/PlayerMark.h"

namespace lockstep {

namespace {

constexpr int SIZE = GameSprites::SIZE;

/// A white plus whose arms are `arm` (a fraction of the half size) thick, reaching the edge,
/// its edges smoothed over one pixel; `worldSize` is its width in world units.
std::shared_ptr<const engine::Sprite> Cross(const std::string& name, float arm, float worldSize) {
    std::vector<uint8_t> rgba(SIZE * SIZE * 4);
    const float half = SIZE / 2.0f;
    const float reach = half - 1.0f, thick = arm * half;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float dx = std::abs(x + 0.5f - half), dy = std::abs(y + 0.5f - half);
            // Coverage of each bar, then of either.
            auto bar = [](float along, float across, float length, float width) {
                return std::clamp(std::min(length - along, width - across) + 0.5f, 0.0f, 1.0f);
            };
            const float cover =
                std::max(bar(dx, dy, reach, thick / 2), bar(dy, dx, reach, thick / 2));
            uint8_t* p = &rgba[static_cast<size_t>((y * SIZE + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(cover * 255.0f);
        }
    }
    return std::make_shared<engine::Sprite>(name, SIZE, SIZE, std::move(rgba), SIZE / worldSize);
}

/// An upright gate: two posts and a lintel round a faintly tinted pane, `width` by `height`
/// world units, white so the piece's colour tints it.
std::shared_ptr<const engine::Sprite> Gate(const std::string& name, float width, float height) {
    constexpr int W = 64;
    // As tall as the piece places it, at the same pixels per unit as its width.
    const int H = static_cast<int>(std::lround(W * height / width));
    constexpr float FRAME = 6;           // pixels
    constexpr float PANE_ALPHA = 0.22f;  // enough to show the colour, not to hide the cube
    std::vector<uint8_t> rgba(W * H * 4);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Distance inside the outer edge (bottom open: the posts stand on the tiles), and
            // whether the pixel lies on the frame.
            const float cx = x + 0.5f, cy = y + 0.5f;
            const float inside = std::min({cx, W - cx, cy});
            const float frame = std::clamp(FRAME - inside + 0.5f, 0.0f, 1.0f);
            const float edge = std::clamp(inside, 0.0f, 1.0f);
            uint8_t* p = &rgba[static_cast<size_t>((y * W + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(edge * (PANE_ALPHA + (1 - PANE_ALPHA) * frame) * 255.0f);
        }
    }
    return std::make_shared<engine::Sprite>(name, W, H, std::move(rgba), W / width);
}

/// Every mark, drawn at the first call.
const std::vector<std::shared_ptr<const engine::Sprite>>& Marks() {
    static const std::vector<std::shared_ptr<const engine::Sprite>> marks = {
        GameSprites::Ring("checkPoint", 1.0f, 0.0f, 0.55f),
        Gate("hoverCheckPoint", GameSprites::HOVER_GATE_WIDTH, GameSprites::HOVER_GATE_HEIGHT),
        GameSprites::Ring("hoverOuter", 1.0f, 0.72f, 0.7f),
        GameSprites::Ring("goalRing", 1.0f, 0.8f, 0.9f),
        GameSprites::Ring("goalCore", 1.0f, 0.0f, 0.45f),
        GameSprites::Ring("ShowEffect", 1.0f, 0.85f, 1.0f),
        GameSprites::Ring("SwapRingOuter", 1.0f, 0.86f, 1.2f),
        GameSprites::Ring("SwapRingInner", 1.0f, 0.9f, 0.9f),
        // The colour aid's two shapes, as unlike in outline as can be: one open, one with
        // corners.
        GameSprites::Ring(PlayerMark::FIRST_SPRITE, 0.92f, 0.52f, 1.0f),
        Cross(PlayerMark::SECOND_SPRITE, 0.42f, 1.0f),
    };
    return marks;
}

}  // namespace

void GameSprites::Register() {
    engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
    for (const std::shared_ptr<const engine::Sprite>& mark : Marks()) library.Keep(mark);
}

std::shared_ptr<const engine::Sprite> GameSprites::Ring(const std::string& name, float outer,
                                                        float inner, float worldSize) {
    // White throughout; only the alpha is drawn, and left 0 where the ring cannot reach.
    std::vector<uint8_t> rgba(SIZE * SIZE * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
    const float half = SIZE / 2.0f;
    const float outerEdge = outer * half, innerEdge = inner * half;
    // A pixel centre a whole pixel beyond an edge has no cover (exactly 0); squared distances
    // of pixel centres are exact, so comparing them skips no pixel that has any.
    const float far = (outerEdge + 1) * (outerEdge + 1);
    const float near = inner > 0 && innerEdge > 1 ? (innerEdge - 1) * (innerEdge - 1) : -1.0f;
    // One quarter is drawn and mirrored: pixel centres lie symmetrically about both middles.
    constexpr int MID = SIZE / 2;
    for (int y = 0; y < MID; ++y) {
        const float dy = y + 0.5f - half;
        for (int x = 0; x < MID; ++x) {
            const float dx = x + 0.5f - half;
            const float squared = dx * dx + dy * dy;
            if (squared >= far || squared <= near) continue;
            // The square root of an exact sum is the correctly rounded distance, as hypot's.
            const float d = std::sqrt(squared);
            const float outside = std::clamp(outerEdge - d + 0.5f, 0.0f, 1.0f);
            const float hole = inner > 0 ? std::clamp(d - innerEdge + 0.5f, 0.0f, 1.0f) : 1.0f;
            const auto alpha = static_cast<uint8_t>(std::min(outside, hole) * 255.0f);
            for (const int row : {y, SIZE - 1 - y}) {
                for (const int column : {x, SIZE - 1 - x}) {
                    rgba[static_cast<size_t>((row * SIZE + column) * 4 + 3)] = alpha;
                }
            }
        }
    }
    return std::make_shared<engine::Sprite>(name, SIZE, SIZE, std::move(rgba), SIZE / worldSize);
}

}  // namespace lockstep
