#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "tests/game/GameTestSupport.h"

using lockstep::GameState;
using lockstep::GameStateHandler;

// The runner's taps go through hit-testing at the middle of the screen: in the real game
// scene they reach the play area, unless a screen marked as a pointer target lies on top
// (a clear screen, an advertisement), which swallows them.
TEST(OverlayTap, AScreenOnTopSwallowsTheTapsThatWouldReachThePlayArea) {
    gametest::GameRig rig;
    engine::HeadlessApp& app = rig.app;
    app.runtime().scenes().LoadScene("Game");
    int taps = 0;
    auto counting = lockstep::InputListener::OnTapEvent().Subscribe([&] { ++taps; });
    app.RunUntil(1.0);
    ASSERT_EQ(GameStateHandler::Current(), GameState::Waiting);

    engine::GameObject& screen = engine::GameObject::Create("Screen");
    screen.AddComponent<engine::Canvas>().SetSortingOrder(10);
    engine::GameObject& backdrop = screen.AddChild("Backdrop");
    backdrop.AddComponent<engine::RectTransform>().SetSizeDelta({600, 600});
    backdrop.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.5f});

    // A tap as the runner delivers it, in the next frame.
    const auto tap = [&] {
        engine::ScriptedInput script;
        const double frameEnd = app.runtime().clock().time() + app.frameDelta();
        script.AddTap(frameEnd);
        script.QueueDue(app.input(), frameEnd);
        app.Step();
    };
    tap();  // the backdrop is no pointer target yet: the play area takes the tap
    EXPECT_EQ(taps, 1);
    backdrop.GetComponent<engine::Image>()->SetRaycastTarget(true);
    tap();
    tap();
    app.RunUntil(2.0);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(GameStateHandler::Current(), GameState::Play) << "the first tap started play";
}
