#pragma once

namespace lockstep {

/// Where the game stands in the life of a stage.
enum class GameState : int {
    Loading = 0,
    Initialize = 1,
    Waiting = 2,
    Play = 3,
    Clear = 4,
    GameOver = 5,
    Pause = 6,
};

}  // namespace lockstep
