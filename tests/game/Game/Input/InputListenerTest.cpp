/*
 * Checks that clicks on the listener's object wait for the next frame step and merge into one tap,
 * while DebugTap publishes before it returns.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Game/Input/InputListener.h"

using lockstep::InputListener;

TEST(InputListener, PressesBecomeOneTapAtTheNextFrameStep) {
    engine::HeadlessApp app;
    engine::GameObject::Create("PlayArea").AddComponent<InputListener>();
    int taps = 0;
    auto sub = InputListener::OnTapEvent().Subscribe([&] { ++taps; });
    // Gives the new listener one frame before it is clicked.
    app.Step();
    app.input().ClickOn("PlayArea");
    app.input().ClickOn("PlayArea");  // two presses between frames
    EXPECT_EQ(taps, 0);
    app.Step();
    EXPECT_EQ(taps, 1);
    app.Step();
    EXPECT_EQ(taps, 1) << "delivered exactly once";
    InputListener::DebugTap();  // at once, no listener involved
    EXPECT_EQ(taps, 2);
}
