/*
 * Drives the player cues through the game states and checks what reaches the audio service. The
 * first test runs the full player scene, where two players appear but one set of cues is expected.
 * The second runs a lone PlayerAudioPlayer on a bare clock. Both clear the log before the ticks
 * they measure, so cues from earlier states don't count.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Player/PlayerAudioPlayer.h"
#include "game/Game/Timer/GameTimer.h"
#include "tests/game/Game/Player/PlayerTestSupport.h"

using lockstep::GameStateHandler;
using lockstep::GameTimer;
using playertest::PlayerScene;
using playertest::SoundLog;

TEST(PlayerJumper, CuesComeOnlyFromThePlayerCreatedOnTheFirstLane) {
    PlayerScene scene;
    GameStateHandler::OnWaiting();
    scene.StepToTick();  // the players appear
    scene.sounds.Clear();
    for (int i = 0; i < 3; ++i) scene.StepToTick();
    EXPECT_EQ(scene.sounds.Count("ground", 1.0f), 3) << "one landing per tick while waiting";
    EXPECT_EQ(scene.sounds.Count("jump", 0.36f), 0) << "no take-off cue before play";

    scene.StartPlay();
    // StartPlay ends on a tick that still found the players waiting, and its landing must not
    // count among the four below.
    scene.sounds.Clear();
    for (int i = 0; i < 4; ++i) {
        // A swap before each tick trades the colours between the lanes, so four cues in four ticks
        // show that they don't follow the colour.
        lockstep::InputListener::DebugTap();  // whichever colour it carries
        scene.StepToTick();
    }
    EXPECT_EQ(scene.sounds.Count("ground", 1.0f), 4);
    EXPECT_EQ(scene.sounds.Count("jump", 0.36f), 4);

    GameStateHandler::OnGameOver(lockstep::Lane::First);
    scene.sounds.Clear();
    scene.StepToTick();
    scene.StepToTick();
    EXPECT_EQ(scene.sounds.Count("ground", 1.0f), 0);
    EXPECT_EQ(scene.sounds.Count("jump", 0.36f), 0);
}

TEST(PlayerAudioPlayer, CuesFollowTheStateAtEachTick) {
    engine::HeadlessApp app;
    SoundLog sounds;
    engine::GameObject::Create("GameTimer").AddComponent<GameTimer>();
    const auto& player =
        engine::GameObject::Create("PlayerAudio").AddComponent<lockstep::PlayerAudioPlayer>();
    GameStateHandler::OnLoad(0);
    GameStateHandler::OnInitialize(lockstep::StageData{});

    struct Case {
        const char* state;
        std::function<void()> enter;
        int grounds;  // over two ticks
        int jumps;
    };
    // The order matters: one player goes through all the rows, so each state is entered from the
    // one above it.
    const Case cases[] = {
        {"initialize", [] {}, 0, 0},
        {"waiting", [] { GameStateHandler::OnWaiting(); }, 2, 0},
        {"play", [] { GameStateHandler::OnPlay(); }, 2, 2},
        {"clear", [] { GameStateHandler::OnClear(); }, 0, 0},
        {"game over", [] { GameStateHandler::OnGameOver(lockstep::Lane::First); }, 0, 0},
        {"pause", [] { GameStateHandler::OnPause(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.enter();
        EXPECT_EQ(player.IsJumping(), c.grounds > 0);
        sounds.Clear();
        for (int i = 0; i < 60; ++i) app.Step();  // two ticks, two half ticks
        EXPECT_EQ(sounds.Count("ground", 1.0f), c.grounds);
        EXPECT_EQ(sounds.Count("jump", 0.28f), c.jumps);
        // The total catches a cue with another name or volume, which the two counts would miss.
        EXPECT_EQ(sounds.Total(), c.grounds + c.jumps);
    }
}
