/*
 * Builds the state graph from names and stores it as indices, which is what a running animator
 * works with. Names are resolved at the moment of each call, so states have to be added before the
 * transitions and default that name them, and parameters before the conditions that use them.
 * AddTransition returns a builder that fills in the new transition through its indices. A mistake
 * adds a line to problemList and building carries on with the faulty part left out or made
 * harmless.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), ParameterKind::Bool, defaultValue);
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), ParameterKind::Trigger, false);
}

AnimatorController& AnimatorController::AddParameter(std::string name, ParameterKind kind,
                                                     bool defaultValue) {
    // The first declaration stands, even if the second has another kind: AddTrigger after AddBool
    // with the same name leaves a bool.
    if (FindParameter(name) != NONE) {
        problemList.push_back("parameter \"" + name + "\" is declared twice");
        return *this;
    }
    parameterList.push_back(Parameter{std::move(name), kind, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name,
                                                 std::shared_ptr<const AnimationClip> clip) {
    if (FindState(name) != NONE) {
        problemList.push_back("state \"" + name + "\" is declared twice");
        return *this;
    }
    stateList.push_back(State{std::move(name), std::move(clip), {}});
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(const std::string& name) {
    const size_t index = FindState(name);
    if (index == NONE) {
        // The default chosen before, or index 0, stays in force.
        problemList.push_back("default state \"" + name + "\" is not a state");
    } else {
        defaultIndex = index;
    }
    return *this;
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(const std::string& from,
                                                                        const std::string& to) {
    const size_t source = FindState(from);
    const size_t target = FindState(to);
    if (source == NONE || target == NONE) {
        problemList.push_back("transition \"" + from + "\" -> \"" + to + "\": \"" +
                              (source == NONE ? from : to) + "\" is not a state");
        // A builder on NONE ignores the calls chained to it, so the caller needs no check.
        return TransitionBuilder(*this, NONE, NONE);
    }
    auto& list = stateList[source].transitions;
    list.push_back(Transition{target, false, {}});
    return TransitionBuilder(*this, source, list.size() - 1);
}

// Names are unique because duplicates are refused, and entries are only appended, so an index once
// given out keeps its meaning.
size_t AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameterList.size(); ++i) {
        if (parameterList[i].name == name) return i;
    }
    return NONE;
}

size_t AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < stateList.size(); ++i) {
        if (stateList[i].name == name) return i;
    }
    return NONE;
}

AnimatorController::Transition* AnimatorController::TransitionBuilder::Get() {
    // Looked up afresh on each call: adding states or transitions can reallocate these vectors,
    // which would leave a stored pointer dangling while the indices stay right.
    return state == NONE ? nullptr : &owner.stateList[state].transitions[index];
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(
    const std::string& name, bool value) {
    AddCondition(name, ParameterKind::Bool, value);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::OnTrigger(
    const std::string& name) {
    // A set trigger is stored as true, so the animator can compare it just like a bool.
    AddCondition(name, ParameterKind::Trigger, true);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::AtEnd() {
    if (Transition* t = Get()) t->atEnd = true;
    return *this;
}

void AnimatorController::TransitionBuilder::AddCondition(const std::string& name,
                                                         ParameterKind kind, bool value) {
    Transition* t = Get();
    if (!t) return;  // its states were already reported
    const size_t parameter = owner.FindParameter(name);
    // The kind has to match too: OnTrigger on a bool would otherwise wait for a value that no
    // trigger call sets.
    if (parameter == NONE || owner.parameterList[parameter].kind != kind) {
        const char* wanted = kind == ParameterKind::Bool ? "bool" : "trigger";
        owner.problemList.push_back("transition from \"" + owner.stateList[state].name + "\": \"" +
                                    name + "\" is not a " + wanted + " parameter");
        // Kept as a condition that never holds, so the mistake cannot open the way.
        t->conditions.push_back(Condition{NONE, value});
        return;
    }
    t->conditions.push_back(Condition{parameter, value});
}

}  // namespace engine
