/*
 * Turns elapsed time and parameter values into property writes on a tree of game objects. Update
 * hands a delta to Step, which alternates Advance (runs the clip, fires events, takes exit
 * transitions) with transitions on conditions, then has Apply sample the tracks. Apply indexes the
 * target lists that Bind fills for the current graph, so binding has to come first. Events run in
 * the middle of a step and may call SetController or Rebind; both raise generation, by which the
 * running step notices the change and leaves the new state alone.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/MotionPreference.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr double TOLERANCE = FrameClock::TOLERANCE;

/// The object at a '/'-separated path of child names below `root`, or null.
GameObject* FindPath(GameObject& root, std::string_view path) {
    // Each turn consumes one name and goes down one level: "Panel/Icon" first looks for a direct
    // child "Panel", then for "Icon" below it. An empty path gives root itself, so such a track
    // animates the animator's own object. Among siblings of equal name the first wins.
    GameObject* at = &root;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        GameObject* next = nullptr;
        for (size_t i = 0; i < at->childCount() && !next; ++i) {
            if (at->GetChild(i).name() == name) next = &at->GetChild(i);
        }
        at = next;
        // The last name has no slash after it; npos + 1 would wrap to 0 and search the same name
        // again one level further down.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

ObjectId IdOf(const Object* object) {
    return object ? object->GetObjectId() : ObjectId{};
}

/// What a track of `property` writes on `object`.
ObjectId TargetOn(GameObject& object, AnimatedProperty property) {
    // The component chosen here has to match the cast Write makes for the same property. A missing
    // component gives an empty id, which keeps the track's slot in targets without a target.
    switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale:
        case AnimatedProperty::LocalEulerAngles:
            return IdOf(&object.transform());
        case AnimatedProperty::AnchoredPosition:
        case AnimatedProperty::SizeDelta:
            return IdOf(object.GetComponent<RectTransform>());
        case AnimatedProperty::GraphicColor:
        case AnimatedProperty::GraphicAlpha:
            return IdOf(object.GetComponent<Graphic>());
        case AnimatedProperty::CanvasGroupAlpha:
            return IdOf(object.GetComponent<CanvasGroup>());
        case AnimatedProperty::SpriteColor:
        case AnimatedProperty::SpriteAlpha:
            return IdOf(object.GetComponent<SpriteRenderer>());
        case AnimatedProperty::MeshColor:
        case AnimatedProperty::MeshAlpha:
            return IdOf(object.GetComponent<MeshRenderer>());
        case AnimatedProperty::Active:
            return IdOf(&object);
    }
    return ObjectId{};
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

/// Writes one sampled value; the target was found with the type its property names.
void Write(AnimatedProperty property, Object& target, glm::vec4 v) {
    // The casts are unchecked, so a property added here needs its case in TargetOn as well.
    // Components of v that a property does not use are dropped.
    switch (property) {
        case AnimatedProperty::LocalPosition:
            static_cast<Transform&>(target).SetLocalPosition(glm::vec3(v));
            break;
        case AnimatedProperty::LocalScale:
            static_cast<Transform&>(target).SetLocalScale(glm::vec3(v));
            break;
        case AnimatedProperty::LocalEulerAngles:
            static_cast<Transform&>(target).SetLocalEulerAngles(glm::vec3(v));
            break;
        case AnimatedProperty::AnchoredPosition:
            static_cast<RectTransform&>(target).SetAnchoredPosition(glm::vec2(v));
            break;
        case AnimatedProperty::SizeDelta:
            static_cast<RectTransform&>(target).SetSizeDelta(glm::vec2(v));
            break;
        case AnimatedProperty::GraphicColor:
            static_cast<Graphic&>(target).SetColor(v);
            break;
        case AnimatedProperty::GraphicAlpha: {
            auto& graphic = static_cast<Graphic&>(target);
            // Only alpha changes; red, green and blue are read back from the graphic. If a clip
            // has both a colour and an alpha track for it, the later one in track order decides
            // the alpha.
            graphic.SetColor(WithAlpha(graphic.color(), v.x));
            break;
        }
        case AnimatedProperty::CanvasGroupAlpha:
            static_cast<CanvasGroup&>(target).SetAlpha(v.x);
            break;
        case AnimatedProperty::SpriteColor:
            static_cast<SpriteRenderer&>(target).SetColor(v);
            break;
        case AnimatedProperty::SpriteAlpha: {
            auto& sprite = static_cast<SpriteRenderer&>(target);
            sprite.SetColor(WithAlpha(sprite.color(), v.x));
            break;
        }
        case AnimatedProperty::MeshColor:
            static_cast<MeshRenderer&>(target).material().SetColor(v);
            break;
        case AnimatedProperty::MeshAlpha: {
            Material& material = static_cast<MeshRenderer&>(target).material();
            material.SetColor(WithAlpha(material.color(), v.x));
            break;
        }
        case AnimatedProperty::Active:
            // Sampled values are floats, so the switch happens at one half: 0.49 deactivates, 0.5
            // activates.
            static_cast<GameObject&>(target).SetActive(v.x >= 0.5f);
            break;
    }
}

}  // namespace

// The new graph is stored first because ResetParameters and Enter read from it. Clearing bound
// makes the next Step search the tracks' objects again, since the old target lists have the old
// graph's layout. A null graph leaves no parameters, and Step then returns at once.
void Animator::SetController(std::shared_ptr<const AnimatorController> newGraph) {
    graph = std::move(newGraph);
    ++generation;
    bound = false;
    ResetParameters();
    Enter(graph ? graph->defaultState() : 0);
}

void Animator::Rebind() {
    ++generation;
    if (!graph || graph->states().empty()) return;
    ResetParameters();
    // Bind and Enter both precede Apply, which needs the target lists and the state they select.
    // Binding here is unconditional, so children added or replaced since the last binding are
    // picked up.
    Bind();
    Enter(graph->defaultState());
    heldFrame = Time::frameCount();
    Apply(current, 0);
}

// Checks the kind as well as the name, so SetBool on a trigger or SetTrigger on a bool finds
// nothing and changes nothing. The index returned is valid for both the graph's parameters and
// values.
size_t Animator::Parameter(const std::string& name, AnimatorController::ParameterKind kind) const {
    if (!graph) return AnimatorController::NONE;
    const size_t index = graph->FindParameter(name);
    if (index == AnimatorController::NONE || graph->parameters()[index].kind != kind) {
        return AnimatorController::NONE;
    }
    return index;
}

void Animator::SetBool(const std::string& name, bool value) {
    const size_t index = Parameter(name, AnimatorController::ParameterKind::Bool);
    if (index != AnimatorController::NONE) values[index] = value;
}

bool Animator::GetBool(const std::string& name) const {
    const size_t index = Parameter(name, AnimatorController::ParameterKind::Bool);
    return index != AnimatorController::NONE && values[index];
}

void Animator::SetTrigger(const std::string& name) {
    const size_t index = Parameter(name, AnimatorController::ParameterKind::Trigger);
    if (index != AnimatorController::NONE) values[index] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    const size_t index = Parameter(name, AnimatorController::ParameterKind::Trigger);
    if (index != AnimatorController::NONE) values[index] = false;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!graph || graph->states().empty()) return none;
    return graph->states()[current].name;
}

double Animator::normalizedTime() const {
    if (!graph || graph->states().empty()) return 0;
    const AnimationClip* clip = graph->states()[current].clip.get();
    const double length = clip ? clip->length() : 0;
    if (length <= TOLERANCE) return 1;
    // With a clip of 2 seconds, 2 finished passes and passTime 0.5, this is (2 * 2 + 0.5) / 2 =
    // 2.25.
    return (static_cast<double>(passes) * length + passTime) / length;
}

void Animator::Update() {
    // Rebind in this frame holds the clip at 0 until the next one, wherever it came in the
    // frame's order.
    Step(heldFrame == Time::frameCount() ? 0.0 : Time::deltaTime());
}

void Animator::Step(double delta) {
    if (!graph || graph->states().empty()) return;
    if (!bound) Bind();
    // Events may replace the controller; the clips being walked stay alive until the step ends.
    const std::shared_ptr<const AnimatorController> keep = graph;
    // Compared after events to see whether one of them rebound the animator or replaced its graph.
    const uint32_t stepGeneration = generation;
    int transitions = 0;
    double remaining = delta;
    for (;;) {
        // An interrupted step returns without Apply: current may already belong to a new graph
        // whose targets are not bound yet.
        if (!Advance(remaining, transitions, stepGeneration)) return;
        if (transitions >= MAX_TRANSITIONS_PER_STEP) break;
        const Transition* next = FindTransition(keep->states()[current], false);
        if (!next) break;
        Take(*next);
        ++transitions;
        remaining = 0;  // entered at the frame's end: only its events at 0 fire now
    }
    Apply(current, passTime);
}

// Each turn runs to the end of the pass or of the delta, whichever comes first. With length 1.0,
// passTime 0.9 and delta 0.25, target is 1.15: the pass ends and 0.15 is left, spent in the next
// state or, for a looping clip, in its next pass. A state without a clip has length 0 and so is at
// its end immediately.
bool Animator::Advance(double delta, int& transitions, uint32_t stepGeneration) {
    double remaining = delta;
    for (;;) {
        const State& state = graph->states()[current];
        const AnimationClip* clip = state.clip.get();
        const double length = clip ? clip->length() : 0;
        const double target = passTime + remaining;
        const bool reachesEnd = target + TOLERANCE >= length;
        // Events fire before conditions are tested, so one that sets a trigger can open a
        // transition in this same step.
        if (clip && !FireEvents(*clip, reachesEnd ? length : target, stepGeneration)) {
            return false;
        }
        if (!reachesEnd) {
            passTime = target;
            return true;
        }
        // An end reached within TOLERANCE can have target slightly below length; the clamp keeps
        // the rest from going negative.
        const double leftover = std::max(0.0, target - length);
        // Set before Take, which writes the leaving pose at passTime, so the clip's final pose is
        // what gets written.
        passTime = length;
        if (transitions < MAX_TRANSITIONS_PER_STEP) {
            if (const Transition* next = FindTransition(state, true)) {
                Take(*next);
                ++transitions;
                remaining = leftover;
                continue;
            }
        }
        // A clip that does not loop stays at its end, and each later step comes through here
        // again, so an exit transition whose condition becomes true afterwards is still taken. The
        // length test stops a looping clip of no length from spinning forever.
        if (!clip || !clip->loop() || length <= TOLERANCE) return true;  // holds its last pose
        passTime = 0;
        ++passes;
        nextEvent = 0;
        remaining = leftover;
    }
}

bool Animator::FireEvents(const AnimationClip& clip, double time, uint32_t stepGeneration) {
    const auto& events = clip.events();
    // Relies on events being sorted by time, as the loop stops at the first one not yet due.
    while (nextEvent < events.size() && events[nextEvent].time <= time + TOLERANCE) {
        // Moves past the event before dispatching it: a Rebind inside the call sets nextEvent to
        // 0, and a later increment would skip an event.
        const AnimationClip::Event& event = events[nextEvent++];
        if (!Dispatch(event.name, stepGeneration)) return false;
    }
    return true;
}

bool Animator::Dispatch(const std::string& name, uint32_t stepGeneration) {
    GameObject& object = gameObject();
    // By index: an operation may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(object.components()[i]);
        // A receiver that returns false is passed over without the interruption check.
        if (!receiver || !receiver->ReceiveAnimationEvent(name)) continue;
        if (Interrupted(stepGeneration)) return false;
    }
    return true;
}

bool Animator::Interrupted(uint32_t stepGeneration) const {
    if (generation != stepGeneration || !isActiveAndEnabled()) return true;
    // An ancestor being destroyed counts too, not just the animator's own object.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (o->isDestroying()) return true;
    }
    return false;
}

const Animator::Transition* Animator::FindTransition(const State& state, bool atEnd) const {
    // The first match in list order wins. atEnd must match exactly, so exit transitions are left
    // to Advance and the others to Step.
    for (const Transition& t : state.transitions) {
        if (t.atEnd == atEnd && Holds(t)) return &t;
    }
    return nullptr;
}

bool Animator::Holds(const Transition& transition) const {
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const AnimatorController::Condition& c) {
                           // NONE is tested first because it is no valid index into values. An
                           // empty condition list holds at once.
                           return c.parameter != AnimatorController::NONE &&
                                  values[c.parameter] == c.value;
                       });
}

void Animator::Take(const Transition& transition) {
    // The next state may have no track for some of these objects; they then keep this pose rather
    // than the previous frame's.
    Apply(current, passTime);
    for (const AnimatorController::Condition& c : transition.conditions) {
        // Bools keep their values; a used trigger is cleared so it cannot open a second
        // transition. The index is valid because Holds rejects NONE.
        if (graph->parameters()[c.parameter].kind == AnimatorController::ParameterKind::Trigger) {
            values[c.parameter] = false;
        }
    }
    Enter(transition.to);
}

void Animator::Enter(size_t state) {
    current = state;
    passTime = 0;
    passes = 0;
    nextEvent = 0;
}

void Animator::ResetParameters() {
    values.clear();
    if (!graph) return;
    for (const AnimatorController::Parameter& p : graph->parameters()) {
        // One entry per parameter in graph order, so condition indices apply directly. Triggers
        // start unset.
        values.push_back(p.kind == AnimatorController::ParameterKind::Bool && p.defaultValue);
    }
}

void Animator::Bind() {
    targets.clear();
    firstTarget.clear();
    for (const State& state : graph->states()) {
        // Recorded even for a state without a clip, to keep one entry per state. Clips with 2, 0
        // and 3 tracks give 0, 2, 2, and the third state's second track is targets[3].
        firstTarget.push_back(targets.size());
        if (!state.clip) continue;
        for (const AnimationTrack& track : state.clip->tracks()) {
            GameObject* object = FindPath(gameObject(), track.path());
            targets.push_back(object ? TargetOn(*object, track.property()) : ObjectId{});
        }
    }
    bound = true;
}

void Animator::Apply(size_t state, double time) const {
    const AnimationClip* clip = graph->states()[state].clip.get();
    if (!clip) return;
    const auto& tracks = clip->tracks();
    const bool reduced = Runtime::Current().Service<MotionPreference>().reduced;
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (!tracks[i].PlaysWith(reduced)) continue;
        // A null lookup skips this one track; the others are still written.
        if (Object* target = ObjectRegistry::Lookup(targets[firstTarget[state] + i])) {
            Write(tracks[i].property(), *target, tracks[i].Evaluate(time));
        }
    }
}

}  // namespace engine
