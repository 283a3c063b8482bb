#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

/// The graph an Animator runs: named parameters (bools and triggers), states each playing a
/// clip, and transitions between states. An asset: built once, shared, never changed while
/// played. The first state added is the default unless SetDefaultState says otherwise.
/// Mistakes in building it (an unknown name, a condition of the wrong kind) are collected in
/// problems() rather than thrown, so an asset test can list them all.
class AnimatorController {
  public:
    enum class ParameterKind { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterKind kind;
        bool defaultValue;
    };
    /// What a transition needs of one parameter: a bool equal to `value`, or a set trigger.
    /// A condition on a parameter that was not declared (NONE) never holds.
    struct Condition {
        size_t parameter;
        bool value;
    };
    struct Transition {
        size_t to;
        /// Taken only at the end of a pass of the state's clip (its exit time).
        bool atEnd = false;
        std::vector<Condition> conditions;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        std::vector<Transition> transitions;  // tried in the order they were added
    };

    /// Adds conditions to the transition AddTransition made.
    class TransitionBuilder {
      public:
        /// Requires the bool parameter `name` to equal `value`.
        TransitionBuilder& When(const std::string& name, bool value);
        /// Requires the trigger `name` to be set; taking the transition clears it.
        TransitionBuilder& OnTrigger(const std::string& name);
        /// Waits for the end of the state's clip (every pass's end, for a looping clip).
        TransitionBuilder& AtEnd();

      private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& owner, size_t state, size_t index)
            : owner(owner), state(state), index(index) {}
        void AddCondition(const std::string& name, ParameterKind kind, bool value);
        Transition* Get();

        AnimatorController& owner;
        size_t state;
        size_t index;
    };

    /// Declares a bool parameter and the value Rebind gives it.
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    /// Declares a trigger: set until a transition takes it or it is reset.
    AnimatorController& AddTrigger(std::string name);
    /// Adds a state playing `clip` (null: an empty clip of no length).
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    /// The state an animator starts in and returns to at Rebind.
    AnimatorController& SetDefaultState(const std::string& name);
    /// A transition from one state to another; with no conditions and no AtEnd it is taken at
    /// once, so give it at least one.
    TransitionBuilder AddTransition(const std::string& from, const std::string& to);

    const std::vector<Parameter>& parameters() const { return parameterList; }
    const std::vector<State>& states() const { return stateList; }
    size_t defaultState() const { return defaultIndex; }
    /// Index of the parameter or state with this name, or NONE.
    size_t FindParameter(const std::string& name) const;
    size_t FindState(const std::string& name) const;
    /// One line for each mistake made in building the graph; empty when it is sound.
    const std::vector<std::string>& problems() const { return problemList; }

    static constexpr size_t NONE = static_cast<size_t>(-1);

  private:
    AnimatorController& AddParameter(std::string name, ParameterKind kind, bool defaultValue);

    std::vector<Parameter> parameterList;
    std::vector<State> stateList;
    size_t defaultIndex = 0;
    std::vector<std::string> problemList;
};

}  // namespace engine
