#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Timer/GameTimer.h"

using lockstep::GameStateHandler;
using lockstep::GameTimer;

namespace {

struct Tick {
    uint64_t frame;
    bool half;
    int count;
    bool operator==(const Tick&) const = default;
};

/// A game timer in a fresh stage, with every tick recorded.
class Clock {
  public:
    explicit Clock(double dt) : app(dt) {
        engine::GameObject::Create("Timer").AddComponent<GameTimer>();
        GameStateHandler::OnLoad(0);
        GameStateHandler::OnInitialize(lockstep::StageData{});  // phase and count to 0
        subs.push_back(GameTimer::Timing().Subscribe([this](int c) {
            ticks.push_back({engine::Time::frameCount(), false, c});
        }));
        subs.push_back(GameTimer::HalfTiming().Subscribe([this](int c) {
            ticks.push_back({engine::Time::frameCount(), true, c});
        }));
    }
    engine::HeadlessApp app;
    std::vector<Tick> ticks;
    std::vector<engine::Subscription> subs;
};

}  // namespace

TEST(GameTimer, FrameEdgeCases) {
    {
        Clock c(0.25);
        c.app.Step();
        EXPECT_EQ(GameTimer::Time().Value(), 0.5f);
        c.app.Step();
        EXPECT_EQ(c.ticks, (std::vector<Tick>{{1, true, 0}, {2, false, 0}}));
        EXPECT_EQ(GameTimer::Time().Value(), 0.0f) << "the stored phase never reaches 1";
    }
    {
        Clock c(0.75);  // one frame crosses both the half and the full tick
        c.app.Step();
        EXPECT_FLOAT_EQ(GameTimer::Time().Value(), 0.5f);
        c.app.Step();
        EXPECT_EQ(c.ticks,
                  (std::vector<Tick>{{1, true, 0}, {1, false, 0}, {2, true, 0}, {2, false, 0}}));
    }
    {
        Clock c(1.0 / 60);  // 30 frames make a tick exactly, despite rounding
        for (int i = 0; i < 60; ++i) c.app.Step();
        EXPECT_EQ(c.ticks, (std::vector<Tick>{
                               {15, true, 0}, {30, false, 0}, {45, true, 0}, {60, false, 0}}));
    }
    {
        Clock c(1.2);  // a frame longer than a tick delays ticks but never drops one
        for (int i = 0; i < 3; ++i) c.app.Step();
        EXPECT_EQ(c.ticks.size(), 6u);
        EXPECT_FLOAT_EQ(GameTimer::Time().Value(), 4.2f);  // 3 × 2.4 − 3: the backlog carries over
    }
}

TEST(GameTimer, CountAdvancesOnlyInPlayOrClearAfterTheDelivery) {
    Clock c(0.25);
    GameStateHandler::OnWaiting();
    for (int i = 0; i < 20; ++i) c.app.Step();  // ten ticks while waiting, all carrying 0
    for (const Tick& t : c.ticks) EXPECT_EQ(t.count, 0);
    c.ticks.clear();
    // Play starts inside a tick's delivery: that tick carries 0, the next one 1.
    auto starter = GameTimer::Timing().First().Subscribe([](int) { GameStateHandler::OnPlay(); });
    for (int i = 0; i < 6; ++i) c.app.Step();
    EXPECT_EQ(c.ticks, (std::vector<Tick>{{21, true, 0},
                                          {22, false, 0},
                                          {23, true, 1},
                                          {24, false, 1},
                                          {25, true, 2},
                                          {26, false, 2}}));
    GameStateHandler::OnGameOver(lockstep::Lane::First);
    c.ticks.clear();
    for (int i = 0; i < 4; ++i) c.app.Step();
    for (const Tick& t : c.ticks) EXPECT_EQ(t.count, 3) << "a game over freezes the count";
}

TEST(GameTimer, InitializeInTheMiddleOfATickRestartsThePhase) {
    Clock c(0.05);
    for (int i = 0; i < 3; ++i) c.app.Step();  // phase 0.3
    c.ticks.clear();
    GameStateHandler::OnLoad(0);
    GameStateHandler::OnInitialize(lockstep::StageData{});
    EXPECT_EQ(GameTimer::Time().Value(), 0.0f);
    for (int i = 0; i < 10; ++i) c.app.Step();
    EXPECT_EQ(c.ticks, (std::vector<Tick>{{8, true, 0}, {13, false, 0}}));
}

TEST(GameTimer, TicksMarkTheMomentTheyFellWithinTheFrame) {
    // At 75 frames a second ticks fall between frame ends; what they set off (sounds) sees
    // the tick's own moment, so the rhythm stays even.
    Clock c(1.0 / 75);
    std::vector<double> moments;
    auto sub =
        GameTimer::Timing().Subscribe([&](int) { moments.push_back(engine::Time::moment()); });
    for (int i = 0; i < 200; ++i) c.app.Step();
    ASSERT_GE(moments.size(), 4u);
    for (size_t i = 1; i < moments.size(); ++i) {
        EXPECT_NEAR(moments[i] - moments[i - 1], 0.5, 1e-9);
    }
    EXPECT_LT(moments[0], 0.5 + 1.0 / 75) << "not the end of the frame it fell in";
}
