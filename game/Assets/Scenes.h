#pragma once

namespace engine {
class SceneManager;
}

namespace lockstep {

class StageListData;

/// Registers every scene of the game ("Title", "Select", "Game", "Thanks" as they exist) with
/// their builders; called once at startup by every front end (desktop, web, headless tools).
/// The scenes play the list StageLists has playing when each is built (its shipped list set
/// before the first scene), and keep it while they last.
void RegisterGameScenes(engine::SceneManager& scenes);
/// The same with one fixed list, which must outlive the scenes (tests and tools that play
/// one list).
void RegisterGameScenes(engine::SceneManager& scenes, const StageListData& stages);

}  // namespace lockstep
