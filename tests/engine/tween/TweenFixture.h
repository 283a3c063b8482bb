#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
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

    /// A tween helper: what it makes on a fresh object and what it drives there, read as four
    /// lanes, half way through and at the end of a linear second.
    struct Helper {
        const char* name;
        std::function<Tween(GameObject&)> make;  // prepares the object, returns the tween
        std::function<glm::vec4(GameObject&)> read;
        glm::vec4 half;
        glm::vec4 end;
    };
    static glm::vec4 Lanes(float v) { return {v, 0, 0, 0}; }
    static glm::vec4 Lanes(glm::vec2 v) { return {v, 0, 0}; }
    static glm::vec4 Lanes(glm::vec3 v) { return {v, 0}; }

    /// Each helper drives its property, and ends uncompleted when its object is destroyed,
    /// because it targets what it animates.
    void ExpectHelpers(std::initializer_list<Helper> helpers) {
        for (const Helper& h : helpers) {
            SCOPED_TRACE(h.name);
            GameObject& object = GameObject::Create("subject");
            h.make(object).SetEase(Ease::Linear);
            Frames(1, 0.5);
            const glm::vec4 half = h.read(object);
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(half[i], h.half[i], 1e-5f) << i;
            Frames(1, 0.5);
            const glm::vec4 end = h.read(object);
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(end[i], h.end[i], 1e-5f) << i;

            GameObject& doomed = GameObject::Create("doomed");
            int completions = 0;
            Tween tween = h.make(doomed).OnComplete([&] { ++completions; });
            GameObject::Destroy(doomed);
            Frames(3, 0.5);
            EXPECT_FALSE(tween.IsActive());
            EXPECT_EQ(completions, 0);
        }
    }

    Runtime runtime;
    InputQueue input;
    FrameDriver driver{runtime, input};
};

}  // namespace engine
