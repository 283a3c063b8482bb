#pragma once

namespace engine {
class SceneManager;
}

namespace lockstep {

/// Registers every scene of the game ("Title", "Select", "Game", "Thanks" as they exist) with
/// their builders; called once at startup by every front end (desktop, web, headless tools).
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace lockstep
