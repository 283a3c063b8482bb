#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"

namespace engine {

/// Plays an AnimatorController on its object. It steps in its own Update by the frame's scaled
/// delta: first the current state's clip advances, firing the events it passes in time order
/// and taking a transition at the clip's end when one's conditions hold (the rest of the delta
/// goes on in the next state); then transitions on conditions are tried, each entering its
/// state at time 0 (whose events at 0 fire at once); last the current state's tracks are
/// written (those of the motion the runtime's MotionPreference asks for). So a parameter set before
/// its Update in a frame acts in that frame, one set after it in the next, and a state entered at
/// the end of a frame counts time from the next frame. While its object is inactive it stands still
/// and keeps its state.
class Animator : public Component {
  public:
    /// Transitions taken in one step at most, so a cycle of transitions that are always true
    /// cannot hang a frame; the step goes on in the state it reached.
    static constexpr int MAX_TRANSITIONS_PER_STEP = 8;

    /// Plays `graph` from its default state; the tracks find their objects at the first step
    /// (or at Rebind), so the object's children may be added after this call.
    void SetController(std::shared_ptr<const AnimatorController> graph);
    const AnimatorController* controller() const { return graph.get(); }

    /// Sets a bool parameter; an unknown name or a trigger is ignored.
    void SetBool(const std::string& name, bool value);
    /// A bool parameter's value; false for an unknown name.
    bool GetBool(const std::string& name) const;
    /// Sets a trigger; it stays set until a transition takes it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// Back to the default state at time 0: parameters at their defaults, triggers cleared, the
    /// tracks' objects found again and the state's first pose written. None of the events not
    /// yet fired in the interrupted clip fire; the default state's clip counts time from the
    /// next frame, and its events at time 0 fire in that frame's step.
    void Rebind();

    /// Name of the current state; empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    /// Seconds into the current pass of the state's clip.
    double stateTime() const { return passTime; }
    /// Time in the state in lengths of its clip: 0.5 half way, 2.25 a quarter into the third
    /// pass of a looping clip; 1 for a clip of no length.
    double normalizedTime() const;

  protected:
    void Update() override;

  private:
    using Transition = AnimatorController::Transition;
    using State = AnimatorController::State;

    void Step(double delta);
    /// Runs the current state's clip for `delta` seconds, taking transitions at its ends;
    /// false when an event interrupted the animator.
    bool Advance(double delta, int& transitions, uint32_t stepGeneration);
    /// Fires the current pass's events due by `time`; false when one interrupted the animator.
    bool FireEvents(const AnimationClip& clip, double time, uint32_t stepGeneration);
    /// Calls `name` on every event receiver of the object until one interrupts the animator.
    bool Dispatch(const std::string& name, uint32_t stepGeneration);
    /// An event rebound it, replaced its controller, disabled, deactivated or destroyed it.
    bool Interrupted(uint32_t stepGeneration) const;
    const Transition* FindTransition(const State& state, bool atEnd) const;
    bool Holds(const Transition& transition) const;
    /// Writes the leaving state's pose, clears the triggers the transition used, enters its state.
    void Take(const Transition& transition);
    void Enter(size_t state);
    void ResetParameters();
    /// Finds the object each track writes.
    void Bind();
    /// Writes the tracks of `state` at clip time `time`.
    void Apply(size_t state, double time) const;
    size_t Parameter(const std::string& name, AnimatorController::ParameterKind kind) const;

    std::shared_ptr<const AnimatorController> graph;
    std::vector<bool> values;  // per parameter
    size_t current = 0;
    double passTime = 0;
    uint64_t passes = 0;
    size_t nextEvent = 0;  // first event of the current pass not yet fired
    uint32_t generation = 0;
    bool bound = false;
    uint64_t heldFrame = UINT64_MAX;  // the frame of the last Rebind: no time passes in it
    std::vector<ObjectId> targets;    // per track of every state, state by state
    std::vector<size_t> firstTarget;  // per state, its first track's place in targets
};

}  // namespace engine
