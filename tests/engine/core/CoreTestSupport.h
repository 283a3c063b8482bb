#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace coretest {

/// The core's share of a frame, in the frame driver's order (no streams, tweens or input).
inline void StepFrame(engine::Runtime& runtime, double dt = 1.0 / 60) {
    runtime.BeginFrame(dt);
    runtime.StartPending();
    runtime.UpdateComponents();
    runtime.RunTimers();
    runtime.ResumeRoutines();
    runtime.FlushDestroyed();
    runtime.ProcessSceneLoads();
    runtime.EndFrame();
}

/// Records every hook it receives as "<tag>.<Hook>" into a shared log.
class Probe : public engine::Component {
  public:
    Probe(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}

    std::vector<std::string>& log;
    std::string tag;
    int updates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { log.push_back(tag + "." + hook); }
};

}  // namespace coretest
