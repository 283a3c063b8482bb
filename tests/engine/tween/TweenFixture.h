#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/InputQueue.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

/// A float for tweens to drive.
struct Value {
    float v = 0;

    Tween To(float end, double duration) {
        return Tweens::To([this] { return v; }, [this](float x) { v = x; }, end, duration);
    }
};

/// A runtime driven frame by frame through the real frame driver, as the game's loop does.
class TweenFixture : public ::testing::Test {
  protected:
    static constexpr double FRAME = 1.0 / 60;

    /// Runs n frames of dt seconds each.
    void Frames(int n, double dt = FRAME) {
        for (int i = 0; i < n; ++i) driver.Step(dt);
    }
    /// The number of the frame that ran last.
    uint64_t frame() { return runtime.clock().frameCount(); }
    TweenManager& tweens() { return runtime.Service<TweenManager>(); }

    Runtime runtime;
    InputQueue input;
    FrameDriver driver{runtime, input};
};

}  // namespace engine
