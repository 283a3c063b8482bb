#pragma once

#include <string>
#include <vector>

#include "engine/rx/Subscription.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace engine {
class InputQueue;
class Runtime;
class Scene;
}  // namespace engine

namespace lockstep {

/// Plays the game round and round for a soak, deciding from what the game publishes, as a
/// player would: from the first stage to the last, each stage paused and resumed, failed once
/// (the retry screen) and then cleared with the taps its solution needs, the advertisements'
/// fill changed from stage to stage (auto, never, fail); the scene's back button once a loop;
/// the front end's scenes passed through by the buttons they offer. One loop ends where the
/// last clear leaves the game scene.
class SoakPlayer {
  public:
    /// What the soak has done so far.
    struct Tally {
        int loops = 0;  ///< completed: the last stage cleared
        int clears = 0;
        int gameOvers = 0;
        int pauses = 0;
        int backButtons = 0;
        int adsShown = 0;
        int adsFailed = 0;
        int scenes = 0;  ///< scene changes
    };

    /// Made before the first scene is built, with the store open; plays from `firstStage` to
    /// the list's last, and unlocks the stages up to `firstStage` for the select to offer.
    SoakPlayer(engine::Runtime& runtime, const StageListData& stages, int firstStage,
               double frameDelta);
    ~SoakPlayer();
    SoakPlayer(const SoakPlayer&) = delete;
    SoakPlayer& operator=(const SoakPlayer&) = delete;

    /// Before each frame: queues the presses due by the frame's end.
    void QueueDue(engine::InputQueue& input, double frameEnd);
    const Tally& tally() const { return counts; }

  private:
    enum class Kind { Tap, Back, Click };
    /// A press planned at a moment of game time; a click goes to the first of `names` that an
    /// active object carries then.
    struct Action {
        double time;
        Kind kind;
        std::vector<std::string> names;
    };
    /// Each visit to a stage is first failed, then, after the retry screen, cleared.
    enum class Intent { Fail, Clear };

    void Schedule(double delay, Kind kind, std::vector<std::string> names = {});
    void OnLoad(int id);
    void OnWaiting();
    void OnPlay();
    void OnSceneLoaded(engine::Scene& scene);

    engine::Runtime& runtime;
    const StageListData& stages;
    const int firstStage;
    const double frameDelta;
    std::vector<Action> pending;
    std::vector<engine::Subscription> subscriptions;
    int sceneListener;
    int stageId = -1;
    Intent intent = Intent::Fail;
    bool retrying = false;  // a game over seen, the same stage comes again
    bool paused = false;    // this visit's pause screen is done
    bool detoured = false;  // this loop's back button is done
    Tally counts;
};

}  // namespace lockstep
