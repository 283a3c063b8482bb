#pragma once

namespace engine {
class SceneManager;
}

namespace lockstep {

class StageListData;

/// Registers every scene of the game ("Title", "Select", "Game", "Thanks" as they exist) with
/// their builders; called once at startup by every front end (desktop, web, headless tools).
/// The stage list must outlive the scenes.
void RegisterGameScenes(engine::SceneManager& scenes, const StageListData& stages);

}  // namespace lockstep
