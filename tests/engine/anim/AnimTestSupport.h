#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/InputQueue.h"

namespace animtest {

/// Takes every event name it is given, logging "name@frame", and runs the action registered
/// for that name after logging it.
class Recorder : public engine::Component, public engine::AnimationEventReceiver {
  public:
    Recorder(std::vector<std::string>& log, std::vector<std::string> names) : log(log) {
        for (std::string& name : names) {
            const std::string logged = name;
            RegisterAnimationEvent(std::move(name), [this, logged] {
                this->log.push_back(logged + "@" + std::to_string(engine::Time::frameCount()));
                if (const auto it = actions.find(logged); it != actions.end()) it->second();
            });
        }
    }

    std::vector<std::string>& log;
    std::map<std::string, std::function<void()>> actions;
};

/// One clip per state, a runtime driven through the real frame driver.
class AnimFixture : public ::testing::Test {
  protected:
    /// Runs n frames of dt seconds each.
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) driver.Step(dt);
    }
    /// Runs frames of the given deltas.
    void Frames(const std::vector<double>& deltas) {
        for (double dt : deltas) driver.Step(dt);
    }

    /// Destroys every object of the scene, then counts frames and logs afresh, for the next
    /// case of a table.
    void Restart() {
        for (engine::GameObject* root : runtime.scenes().GetActiveScene()->GetRootGameObjects()) {
            engine::GameObject::Destroy(*root);
        }
        Frames(1, 0.01);
        log.clear();
        start = runtime.clock().frameCount();
    }
    /// The log with frame numbers counted from the last Restart (the first frame after it is 1).
    std::vector<std::string> Relative() const {
        std::vector<std::string> out;
        for (const std::string& entry : log) {
            const size_t at = entry.find('@');
            out.push_back(entry.substr(0, at + 1) +
                          std::to_string(std::stoull(entry.substr(at + 1)) - start));
        }
        return out;
    }

    /// An object carrying an Animator that plays `graph` and a Recorder of `names`.
    engine::Animator& Animated(std::shared_ptr<const engine::AnimatorController> graph,
                               std::vector<std::string> names, const char* name = "animated") {
        engine::GameObject& o = engine::GameObject::Create(name);
        recorder = &o.AddComponent<Recorder>(log, std::move(names));
        engine::Animator& animator = o.AddComponent<engine::Animator>();
        animator.SetController(std::move(graph));
        return animator;
    }

    /// A controller of one state playing `clip`.
    static std::shared_ptr<engine::AnimatorController> OneState(
        std::shared_ptr<const engine::AnimationClip> clip) {
        auto graph = std::make_shared<engine::AnimatorController>();
        graph->AddState("Play", std::move(clip));
        return graph;
    }

    /// A clip of `length` with an event at each time, named after the time ("e0.25").
    static std::shared_ptr<engine::AnimationClip> EventClip(double length, bool loop,
                                                            const std::vector<double>& times,
                                                            std::vector<std::string>* names) {
        auto clip = std::make_shared<engine::AnimationClip>(length, loop);
        for (double t : times) {
            std::string name = "e" + Trimmed(t);
            clip->AddEvent(t, name);
            if (names) names->push_back(name);
        }
        return clip;
    }
    static std::string Trimmed(double t) {
        std::string s = std::to_string(t);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    engine::Runtime runtime;
    engine::InputQueue input;
    engine::FrameDriver driver{runtime, input};
    std::vector<std::string> log;
    Recorder* recorder = nullptr;
    uint64_t start = 0;
};

}  // namespace animtest
