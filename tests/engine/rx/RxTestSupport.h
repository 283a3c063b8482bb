#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/InputQueue.h"

namespace rxtest {

constexpr double FRAME = 1.0 / 60;

/// A runtime driven by the real frame driver with fixed deltas.
class FrameTest : public ::testing::Test {
  protected:
    void Step(double dt = FRAME) { driver.Step(dt); }
    void Steps(int frames, double dt = FRAME) {
        for (int i = 0; i < frames; ++i) Step(dt);
    }
    uint64_t Frame() { return runtime.clock().frameCount(); }

    engine::Runtime runtime;
    engine::InputQueue input;
    engine::FrameDriver driver{runtime, input};
};

/// Runs onUpdate from its Update, so a test can act at the component step of a frame.
class Hook : public engine::Component {
  public:
    std::function<void()> onUpdate;

  protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

/// A hook on a fresh object; it updates from the next frame on.
inline Hook& AddHook(std::function<void()> onUpdate) {
    Hook& hook = engine::GameObject::Create("Hook").AddComponent<Hook>();
    hook.onUpdate = std::move(onUpdate);
    return hook;
}

}  // namespace rxtest
