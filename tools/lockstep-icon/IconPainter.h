#pragma once

#include <cstdint>
#include <vector>

#include "game/Game/Stage/Data/StageData.h"

namespace lockstep {

/// The game's icon: its two cubes side by side as the camera rig sees them, lit as the game
/// lights them, in a stage's two colours on that stage's background. Drawn on the CPU, so the
/// build makes its icons with no image tool and no display.
class IconPainter {
  public:
    IconPainter() = delete;

    /// The smallest and largest icon drawn, in pixels a side.
    static constexpr int MIN_SIZE = 16;
    static constexpr int MAX_SIZE = 4096;
    /// How far from the centre the cubes reach, as a share of the side: inside the circle a
    /// launcher's round mask keeps (40 % of the side).
    static constexpr float REACH = 0.36f;

    /// RGBA pixels, rows from the top, of a `size`×`size` icon (MIN_SIZE..MAX_SIZE); the
    /// cubes' edges are smoothed by 4×4 samples a pixel.
    static std::vector<uint8_t> Paint(const StageData& stage, int size);
};

}  // namespace lockstep
