/*
 * Checks that the music starts on the exact moment of a timer tick, keeps looping from waiting
 * into play and stops at the clear. The test records the moments of ticks that fall in Waiting or
 * Play, then compares the first with the source's start time at several frame lengths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/BGMManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Timer/GameTimer.h"
#include "tests/game/GameTestSupport.h"

using lockstep::GameState;
using lockstep::GameStateHandler;

namespace {

// Null when the audio manager, its music manager or the current source is missing, so the test can
// assert once before it reads the source.
const engine::AudioSource* Music() {
    const lockstep::AudioManager* audio = lockstep::AudioManager::I();
    const lockstep::BGMManager* bgm = audio ? audio->bgmManager.Get() : nullptr;
    return bgm ? bgm->CurrentSource() : nullptr;
}

}  // namespace

TEST(GameMusic, StartsOnTheFirstHoppingTickWhateverTheFrameRateAndStopsAtTheClear) {
    // Frame lengths that put ticks between frame ends: the music must start on the tick's
    // moment, not at the end of the frame it fell in.
    for (const double dt : {1.0 / 60, 1.0 / 144, 1.0 / 50, 0.037}) {
        gametest::GameRig rig({gametest::Straight()}, dt);
        engine::HeadlessApp& app = rig.app;
        std::vector<double> hoppingTicks;
        // Subscribed before the scene loads, so the first tick cannot be missed. With 0.037 s
        // frames, a tick 1 s after initialize falls in the 28th frame after it, which ends at
        // 1.036 s; a start taken from the frame's end would be 0.036 s late.
        engine::Subscription ticks = lockstep::GameTimer::Timing().Subscribe([&](int) {
            const GameState state = GameStateHandler::Current();
            if (state == GameState::Waiting || state == GameState::Play) {
                hoppingTicks.push_back(engine::Time::moment());
            }
        });
        app.runtime().scenes().LoadScene("Game");
        app.RunUntil(1.2);
        ASSERT_NE(Music(), nullptr) << dt;
        ASSERT_FALSE(hoppingTicks.empty()) << dt;
        EXPECT_TRUE(Music()->isPlaying()) << dt;
        EXPECT_TRUE(Music()->loop()) << dt;
        EXPECT_DOUBLE_EQ(Music()->playStartTime(), hoppingTicks.front()) << dt;
        app.input().PressOn("PlayArea");
        app.RunUntil(3.0);
        // An unchanged start time proves that entering play did not restart the loop.
        EXPECT_DOUBLE_EQ(Music()->playStartTime(), hoppingTicks.front())
            << dt << ": play goes on with the same loop, still in step";
        app.RunUntil(4.5);
        EXPECT_EQ(GameStateHandler::Current(), GameState::Clear) << dt;
        EXPECT_FALSE(Music()->isPlaying()) << dt << ": the clear ends the music";
    }
}
