#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/Scenes.h"
#include "game/Game/Stage/Data/StageData.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace gametest {

/// `steps` Forward steps per lane, the second lane one tile right of the first, two colours and
/// nothing on the lanes: with four steps it clears at the fourth tick of play without a tap, and
/// a tap in play fails both goals.
inline lockstep::StageData Straight(int steps = 4) {
    lockstep::StageData s;
    s.FirstDirections.assign(static_cast<size_t>(steps), lockstep::Direction::Forward);
    s.SecondDirections.assign(static_cast<size_t>(steps), lockstep::Direction::Forward);
    s.FirstPosOffset = {1, 0, 0};
    s.Colors = {{0.9f, 0.3f, 0.3f, 1}, {0.2f, 0.4f, 0.8f, 1}};
    return s;
}

/// The four piece lists of a stage file's stage, all empty.
inline const std::string NO_PIECES =
    R"("FirstCheckPoints": [], "SecondCheckPoints": [], "FirstHoverCheckPoints": [], "SecondHoverCheckPoints": [])";

/// The same stage as a stage file writes it, with `pieces` (its four piece lists) spliced in.
inline std::string StraightJson(int steps = 4, const std::string& background = "#FFF3E0",
                                const std::string& firstLaneGoal = "First",
                                const std::string& pieces = NO_PIECES) {
    std::string lane;
    for (int i = 0; i < steps; ++i) lane += (i ? ", " : "") + std::string(R"("Forward")");
    return R"({"FirstDirections": [)" + lane + R"(], "SecondDirections": [)" + lane +
           R"(], "FirstPosOffset": [1, 0, 0], "Colors": ["#F25F5C", "#247BA0"], )"
           R"("BackgroundColor": ")" +
           background + R"(", )" + pieces + R"(, "FirstLaneGoal": ")" + firstLaneGoal + R"("})";
}

/// A stage file's text: `count` copies of `stage`.
inline std::string StageFileText(int count, const std::string& stage) {
    std::string text = R"({"stages": [)";
    for (int i = 0; i < count; ++i) text += (i ? ", " : "") + stage;
    return text + "]}";
}

/// The game's scenes in a headless app, registered over a stage list of their own; the test
/// loads the first scene after any set-up of its own.
class GameRig {
  public:
    explicit GameRig(std::vector<lockstep::StageData> list = {Straight()},
                     double frameDelta = 1.0 / 60)
        : stages(std::move(list)), app(frameDelta) {
        lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
    }
    engine::PreferenceStore& store() {
        return app.runtime().Service<engine::Preferences>().store();
    }
    std::string Active() { return app.runtime().scenes().GetActiveScene()->name(); }
    /// A press and release on the named element in the next frame.
    void Click(const std::string& name) {
        app.input().ClickOn(name);
        app.Step();
    }

    // Declared before the app: its scenes read the list until it is gone.
    lockstep::StageListData stages;
    engine::HeadlessApp app;
};

}  // namespace gametest
