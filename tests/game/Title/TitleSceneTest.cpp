/*
 * Runs the game from its title scene in a headless app and checks the title's timing, its buttons,
 * its info window, the shared camera and the background particles. Each test starts one or more
 * TitleRuns, advances them by frames or to a time, clicks objects by name and then reads object
 * state, opened links, the active scene or the sound log. The log serves as evidence of what
 * happened and in which frame, for example that a press was taken ("buttonDown") or that the
 * cube's clear began. Times and frames are tied at 60 a second, so a click at 2.2 s shows up in
 * the log as frame 132.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/Subscription.h"
#include "game/Assets/BackgroundParticles.h"
#include "game/Assets/TitleScene.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Camera/CommonCamera.h"
#include "game/Common/Link/LinkSettings.h"
#include "game/Common/UI/BackgroundParticleController.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Game/Camera/CameraController.h"
#include "game/Game/Player/PlayerViewer.h"
#include "game/Title/TitleCanvasController.h"
#include "tests/game/Assets/TrackTargets.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using lockstep::TitleScene;

namespace {

/// The game's scenes started at the title, with every sound request logged as
/// "<frame> <name> <volume>".
class TitleRun : public gametest::GameRig {
  public:
    // Subscribes before loading the scene, so that no sound of the title's first frames is missed.
    TitleRun() {
        sounds = lockstep::AudioManager::OnSERequest().Subscribe(
            [this](const std::string& name, float volume) {
                if (name == "ground") return;  // the hop's own cue, every tick
                // The volume is cut to three characters, not rounded: 0.3 is logged as "0.3", and
                // 0.25 would be logged as "0.2".
                log.push_back(std::to_string(engine::Time::frameCount()) + " " + name + " " +
                              std::to_string(volume).substr(0, 3));
            });
        app.runtime().scenes().LoadScene(TitleScene::NAME);
    }
    /// Runs to the frame that ends at `time` and clicks `name` in it.
    void ClickAt(double time, const std::string& name) {
        // Stops one frame early, so that the step below is the frame that handles the click: for
        // 2.0 s it runs to frame 119 and clicks in frame 120.
        app.RunUntil(time - app.frameDelta());
        app.input().ClickOn(name);
        app.Step();
    }
    // False both for a missing object and for one that is inactive itself or through a parent.
    static bool Shown(const char* name) {
        const GameObject* object = GameObject::Find(name);
        return object && object->activeInHierarchy();
    }
    // The name must belong to an object that Find returns, as the result is dereferenced directly.
    static GameObject& Object(const char* name) { return *GameObject::Find(name); }
    // Matches the whole line, frame number included, so the right sound one frame late does not
    // count.
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    std::vector<std::string> log;
    // Keeps the subscription for the length of the run. Declared after the log its callback writes
    // to, it is destroyed before that log.
    engine::Subscription sounds;
};

}  // namespace

TEST(TitleScene, TheCanvasShowsWithItsCuesAndRevealsPlayOnlyAtTheEndOfItsClip) {
    TitleRun run;
    run.app.Step();
    ASSERT_NE(GameObject::Find("TitleCanvas"), nullptr);
    // The clip's last event, at 1.6 s, is in frame 96.
    for (int frame = 1; frame < 96; ++frame) {
        ASSERT_FALSE(TitleRun::Shown(TitleScene::PLAY_BUTTON)) << "frame " << frame;
        // Clicks in the frame after the one just checked. The last round, with frame at 95, clicks
        // in frame 96, the very frame of the reveal, and even that click must do nothing.
        run.ClickAt(run.app.frameDelta() * (frame + 1), TitleScene::PLAY_BUTTON);
    }
    run.app.Step();
    EXPECT_TRUE(TitleRun::Shown(TitleScene::PLAY_BUTTON));
    // Compares the entire log, so an extra "buttonDown" from one of the clicks would fail here as
    // surely as a late cue. Frames 6, 42 and 72 are 0.1, 0.7 and 1.2 s.
    EXPECT_EQ(run.log, (std::vector<std::string>{"6 titleIn 0.4", "42 titleCoverHide 1.0",
                                                 "72 titleFinish 1.0"}))
        << "and no click on the hidden button did anything";
    EXPECT_EQ(run.Active(), TitleScene::NAME);
}

TEST(TitleScene, PlayStopsTheHopsAndTheSelectSceneFollowsTheCubesClearAnimation) {
    TitleRun run;
    run.app.RunUntil(2.0);
    GameObject& player = TitleRun::Object("TitlePlayer");
    auto& tile = *TitleRun::Object("TitleFloor").GetComponent<engine::MeshRenderer>();
    // Read before play is pressed, because the tile's height is later expected to have halved.
    const float tileHeight = tile.transform().localScale().y;
    auto* canvas = TitleRun::Object("TitleCanvas").GetComponent<engine::Animator>();

    run.ClickAt(2.2, TitleScene::PLAY_BUTTON);  // frame 132
    EXPECT_TRUE(run.Logged("132 clearPlayerRotate 0.3")) << "the cube's clear starts at once";
    run.app.Step();
    EXPECT_EQ(canvas->currentStateName(), TitleScene::HIDE_STATE);
    EXPECT_FALSE(TitleRun::Shown(TitleScene::INFO_BUTTON)) << "no info window on the way out";

    // The clear takes the cube 2 units up in its first 0.53 s: no hop pulls it back down.
    float lastY = player.transform().position().y;
    // Frame 133 was stepped above, so this goes on from 134 and ends with 159, at 2.65 s. That is
    // 0.45 s into the clear and still within its rise.
    for (int frame = 134; frame < 160; ++frame) {
        run.app.Step();
        const float y = player.transform().position().y;
        EXPECT_GE(y, lastY) << "frame " << frame;
        lastY = y;
    }
    run.app.RunUntil(2.85);  // the tile's 0.6 s and the play button's 0.2 s are over
    EXPECT_FLOAT_EQ(tile.material().color().a, 0);
    EXPECT_FLOAT_EQ(tile.transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(tile.transform().localScale().y, tileHeight / 2);
    EXPECT_FLOAT_EQ(tile.transform().position().y, -0.4f);
    EXPECT_FLOAT_EQ(TitleRun::Object(TitleScene::PLAY_BUTTON).transform().position().x, 2000);

    // The select scene has long loaded; it comes only when the 0.8 s clear has ended.
    run.app.RunUntil(2.2 + 0.8 - run.app.frameDelta() / 2);
    EXPECT_EQ(run.Active(), TitleScene::NAME);
    run.app.Step();
    run.app.Step();
    EXPECT_EQ(run.Active(), "Select");
    // Counts the sound in whatever frame it came, to catch a second clear that a check for one
    // exact line would miss.
    int clears = 0;
    for (const std::string& line : run.log)
        clears += line.find("clearPlayerRotate") != std::string::npos;
    EXPECT_EQ(clears, 1) << "play runs the cube's clear once";
}

TEST(TitleScene, PressingTheCubeIsPressingPlay) {
    struct Case {
        const char* what;
        bool openInfo;
        bool reachesSelect;
    };
    const Case cases[] = {{"revealed", false, true}, {"behind the info window", true, false}};
    for (const Case& c : cases) {
        // A fresh run for each case, so that an open window or a changed scene does not carry
        // over. Both clicks come after play's reveal at 1.6 s.
        TitleRun run;
        if (c.openInfo) run.ClickAt(1.8, TitleScene::INFO_BUTTON);
        run.ClickAt(2.0, TitleScene::CUBE_BUTTON);
        run.app.RunUntil(4.0);
        // The cube has to cause play's own press sound, in frame 120 for a click at 2.0 s; behind
        // the window that sound must be absent.
        EXPECT_EQ(run.Logged("120 buttonDown 1.0"), c.reachesSelect) << c.what;
        EXPECT_EQ(run.Active(), c.reachesSelect ? "Select" : TitleScene::NAME) << c.what;
    }
    TitleRun early;
    early.ClickAt(1.0, TitleScene::CUBE_BUTTON);  // play is not revealed yet
    // Waits 1.5 s after the press, longer than the 0.8 s clear, so a press wrongly taken would
    // have reached the select scene by now.
    early.app.RunUntil(2.5);
    EXPECT_EQ(early.Active(), TitleScene::NAME);
    EXPECT_FALSE(early.Logged("60 buttonDown 1.0"));
}

TEST(TitleScene, TheInfoWindowHoldsPlayAndOpensItsLinksEveryTime) {
    TitleRun run;
    run.app.RunUntil(2.0);
    auto* play =
        TitleRun::Object(TitleScene::PLAY_BUTTON).GetComponent<lockstep::ButtonController>();
    EXPECT_FALSE(TitleRun::Shown("InfoWindow"));

    run.ClickAt(2.1, TitleScene::INFO_BUTTON);
    EXPECT_TRUE(TitleRun::Shown("InfoWindow"));
    // The window holds play by disabling its button component; the test reads that flag directly.
    EXPECT_FALSE(play->enabled());
    // Neither play nor the cube takes a press while the window is open.
    run.ClickAt(2.15, TitleScene::PLAY_BUTTON);
    run.ClickAt(2.18, TitleScene::CUBE_BUTTON);
    // Each link appears twice, since a link that opened only on its first press would pass with a
    // single round.
    const std::vector<std::pair<const char*, std::string>> links = {
        {TitleScene::POLICY_BUTTON, lockstep::LinkSettings::PolicyURL()},
        {TitleScene::STORE_BUTTON, lockstep::LinkSettings::DeveloperURL()},
        {TitleScene::POLICY_BUTTON, lockstep::LinkSettings::PolicyURL()},
        {TitleScene::STORE_BUTTON, lockstep::LinkSettings::DeveloperURL()},
    };
    std::vector<std::string> expected;
    double t = 2.2;
    for (const auto& [button, url] : links) {
        run.ClickAt(t, button);
        expected.push_back(url);
        // Takes the frame from the clock instead of computing it from t, which gathers rounding
        // error with each 0.1 added.
        EXPECT_TRUE(run.Logged(std::to_string(engine::Time::frameCount()) + " infoButton 0.8"))
            << button;
        t += 0.1;
    }
    EXPECT_EQ(run.app.openedLinks(), expected);
    EXPECT_NE(expected[0].find("/privacy-policy-app-ad/"), std::string::npos);
    EXPECT_NE(expected[1].find("/rd/devpage.html"), std::string::npos);

    // Without this the lock might already be open, and the check after closing would pass even if
    // closing left it alone.
    lockstep::ButtonController::IsButtonActive = false;  // as a released button would leave it
    run.ClickAt(t, TitleScene::CLOSE_INFO_BUTTON);
    EXPECT_TRUE(run.Logged(std::to_string(engine::Time::frameCount()) + " infoButton 0.8"));
    EXPECT_FALSE(TitleRun::Shown("InfoWindow"));
    EXPECT_TRUE(play->enabled());
    EXPECT_TRUE(lockstep::ButtonController::IsButtonActive) << "closing reopens the lock";
    // Covers the whole time the window was open, including the presses on play and on the cube at
    // 2.15 and 2.18 s.
    EXPECT_EQ(std::count_if(
                  run.log.begin(), run.log.end(),
                  [](const std::string& l) { return l.find("buttonDown") != std::string::npos; }),
              0);

    run.ClickAt(t + 0.2, TitleScene::PLAY_BUTTON);
    run.app.RunUntil(t + 1.5);
    EXPECT_EQ(run.Active(), "Select") << "play works again";
}

TEST(TitleScene, ReturningToTheTitleGlidesTheRigBackToItsDefaultFraming) {
    TitleRun run;
    run.app.Step();
    GameObject& rig = TitleRun::Object("CommonCamera");
    auto* camera = rig.GetComponentInChildren<engine::Camera>();
    // Puts the rig and the view size away from their defaults, so that there is a way back to
    // measure.
    rig.GetComponent<lockstep::CameraController>()->MoveCamera({3, 2, -1}, 0);
    rig.GetComponent<lockstep::CameraController>()->SetCameraSize(3, 0);
    run.app.Step();
    run.app.Step();
    // The references to the rig and its camera are used again after this load, so the rig has to
    // outlive the change of scene.
    run.app.runtime().scenes().LoadScene(TitleScene::NAME);  // as from another scene
    run.app.Step();
    const double start = engine::Time::time();
    run.app.RunUntil(start + 0.5);
    const glm::vec3 half = rig.transform().position();
    // Halfway through, position and size must lie strictly between the values set above and the
    // defaults; a jump or a standstill would fail.
    EXPECT_GT(half.x, 0.0f);
    EXPECT_LT(half.x, 3.0f) << "on its way, not there at once";
    EXPECT_GT(camera->orthographicSize(), 3.0f);
    EXPECT_LT(camera->orthographicSize(), lockstep::CommonCamera::DEFAULT_CAMERA_SIZE);
    run.app.RunUntil(start + 1.05);
    const glm::vec3 rest = lockstep::CommonCamera::GetCameraDefaultPos();
    EXPECT_NEAR(rig.transform().position().x, rest.x, 1e-5);
    EXPECT_NEAR(rig.transform().position().y, rest.y, 1e-5);
    EXPECT_NEAR(rig.transform().position().z, rest.z, 1e-5);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), lockstep::CommonCamera::DEFAULT_CAMERA_SIZE);
}

TEST(TitleScene, TheTitleAndTheStageSelectShowTheBackgroundAndTheGameSceneHidesIt) {
    TitleRun run;
    run.app.Step();
    auto shown = [] {
        int n = 0;
        // An empty entry in the static list counts as not shown.
        for (const auto& p : lockstep::BackgroundParticleController::children) {
            n += p && p->activeInHierarchy();
        }
        return n;
    };
    EXPECT_EQ(shown(), lockstep::BackgroundParticles::COUNT);
    run.app.runtime().scenes().LoadScene("Game");
    run.app.Step();
    run.app.Step();
    EXPECT_EQ(shown(), 0);
    run.app.runtime().scenes().LoadScene("Select");  // as the back button leads there
    run.app.Step();
    run.app.Step();
    EXPECT_EQ(shown(), lockstep::BackgroundParticles::COUNT);
    // Hides the background once more, so that the title, like the select scene before it, has to
    // bring it back from hidden.
    run.app.runtime().scenes().LoadScene("Game");
    run.app.Step();
    run.app.Step();
    run.app.runtime().scenes().LoadScene(TitleScene::NAME);
    run.app.Step();
    run.app.Step();
    EXPECT_EQ(shown(), lockstep::BackgroundParticles::COUNT);
}

TEST(TitleScene, EveryTrackOfTheCanvasLandsOnWhatItAnimates) {
    TitleRun run;
    run.app.Step();
    GameObject& canvas = TitleRun::Object("TitleCanvas");
    const auto& graph = *lockstep::TitleScene::CanvasController();
    EXPECT_TRUE(graph.problems().empty());
    // The trigger is looked up by name, so the graph must have a parameter under the name the
    // canvas controller uses.
    ASSERT_NE(graph.FindParameter(lockstep::TitleCanvasController::CLOSE_TRIGGER),
              engine::AnimatorController::NONE);
    for (const auto& state : graph.states()) {
        // A state may have no clip, and then there are no tracks to check.
        if (!state.clip) continue;
        for (const auto& track : state.clip->tracks()) {
            const GameObject* target = TrackTargets::Resolve(canvas, track.path());
            // Has to stop the test when it fails, because the next check dereferences the target.
            ASSERT_NE(target, nullptr) << state.name << ": " << track.path();
            EXPECT_TRUE(TrackTargets::Writable(*target, track.property()))
                << state.name << ": " << track.path();
        }
    }
}
