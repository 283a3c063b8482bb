/*
 * Measures what one Animator costs per frame. It builds a small UI tree and a clip in code, runs
 * past one full loop to get start-up work out of the way, then times further frames of a bare
 * Runtime without drawing. Time, heap allocations and fired events are reported per step.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Seconds per frame; the clip's 2 s are therefore 120 frames.
constexpr double FRAME = 1.0 / 60;

/// Takes the clip's sound-cue events the way a screen does.
class Cues : public engine::Component, public engine::AnimationEventReceiver {
  public:
    int count = 0;

  protected:
    void Awake() override {
        // The names must equal those given to AddEvent below, or the events aren't counted.
        RegisterAnimationEvent("OnShowSE", [this] { ++count; });
        RegisterAnimationEvent("OnNextSE", [this] { ++count; });
    }
};

engine::GameObject& UiChild(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.AddChild(name);
    o.AddComponent<engine::RectTransform>();
    return o;
}

// One animator of a screen-like tree stepping a 2 s looping clip of 10 tracks with 4 events,
// each frame: the animator's own cost per step, with events firing every loop.
void BM_AnimatorStep(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject& canvas = engine::GameObject::Create("ClearCanvas");
    canvas.AddComponent<engine::CanvasGroup>();
    engine::GameObject& panel = UiChild(canvas, "Panel");
    panel.AddComponent<engine::Image>();
    UiChild(panel, "Title").AddComponent<engine::Text>();
    UiChild(panel, "Stage").AddComponent<engine::Text>();
    UiChild(canvas, "Next").AddComponent<engine::Image>();
    Cues& cues = canvas.AddComponent<Cues>();

    auto clip = std::make_shared<engine::AnimationClip>(2.0, true);
    using namespace engine::Property;
    // Track paths name children from the canvas down, such as "Panel/Title", so they must match
    // the tree built above. The ten tracks cover different property types and start and end at
    // different times, which varies the work from frame to frame.
    clip->Track<CanvasGroupAlpha>("").Key(0, 0.0f).Key(0.3, 1.0f);
    clip->Track<AnchoredPosition>("Panel").Key(0, {0, 2400}).Key(0.4, {0, 0}).Key(1.8, {0, -2400});
    clip->Track<LocalScale>("Panel").Key(0, glm::vec3(0.5f)).Key(0.4, glm::vec3(1));
    clip->Track<GraphicColor>("Panel").Key(0, {1, 1, 1, 0}).Key(0.5, {1, 0.9f, 0.2f, 1});
    clip->Track<GraphicAlpha>("Panel/Title").Key(0.2, 0.0f).Key(0.6, 1.0f);
    clip->Track<LocalEulerAngles>("Panel/Title").Key(0, {0, 0, -15}).Key(0.6, {0, 0, 0});
    clip->Track<GraphicAlpha>("Panel/Stage").Key(0.4, 0.0f).Key(0.8, 1.0f);
    clip->Track<SizeDelta>("Panel/Stage").Key(0.4, {100, 80}).Key(0.8, {600, 160});
    clip->Track<AnchoredPosition>("Next").Key(0.8, {1200, -600}).Key(1.2, {300, -600});
    // Switches the object off at the start of every loop and on again at 0.8 s, so activation
    // changes are part of the measured cost.
    clip->Track<Active>("Next").Key(0, false).Key(0.8, true);
    clip->AddEvent(0.3, "OnShowSE").AddEvent(0.8, "OnNextSE").AddEvent(1.2, "OnNextSE");
    clip->AddEvent(1.9, "OnShowSE");
    auto graph = std::make_shared<engine::AnimatorController>();
    // No transition is added, so the graph stays in its one state and the clip keeps looping.
    graph->AddBool("isAd").AddTrigger("closeAd").AddState("Show", clip);
    canvas.AddComponent<engine::Animator>().SetController(graph);

    // The first frames start it and bind its tracks; a full loop before measuring.
    for (int i = 0; i < 130; ++i) {
        runtime.BeginFrame(FRAME);
        // Called only in the warm-up, where the components added above still have to start.
        runtime.StartPending();
        runtime.UpdateComponents();
        runtime.EndFrame();
    }

    uint64_t allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Read right around the three calls, so allocations by the benchmark loop itself aren't
        // counted.
        const uint64_t before = AllocationCounter::Count();
        runtime.BeginFrame(FRAME);
        runtime.UpdateComponents();
        runtime.EndFrame();
        allocations += AllocationCounter::Count() - before;
        benchmark::ClobberMemory();
    }
    // Covers the whole loop, including the counter reads, and is divided by the iterations below.
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    const double steps = static_cast<double>(state.iterations());
    state.counters["ns_per_step"] = elapsed.count() / steps;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    // The count includes the warm-up's events, hence the 130 extra steps in the divisor. Four
    // events in 120 frames should give about 0.033.
    state.counters["events_per_step"] = cues.count / (steps + 130);
}
BENCHMARK(BM_AnimatorStep);

}  // namespace
